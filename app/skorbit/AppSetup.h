#pragma once

#include <optional>
#include <string>

#include "engine/render/PixelImage.h"
#include "game/services/desktop/DesktopServices.h"

struct AppOptions;

// Pieces of a game's start and end that a session and its replay share.
namespace AppSetup {

// Loads the first scene, or the one named; false, with a message listing the scenes, when it does not
// exist.
bool Start(const std::string& scene);
// The outside SDKs' desktop stand-ins as the command line (or a recording of it) sets them up.
DesktopServices::Options Services(const std::string& ads, const std::string& store,
                                  const std::string& account, std::uint32_t seed);
bool SaveScreenshot(const std::optional<engine::PixelImage>& img, const std::string& file);
// Resources that hold textures go before the device does (and work still under way for them ends).
void ReleaseGraphics();

}  // namespace AppSetup
