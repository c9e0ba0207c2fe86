#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/render/PixelImage.h"

namespace engine {

// PNG files through SDL_image, for screenshots and for looking at rasterised sprites and text.
class SdlImageIO {
public:
    // Encodes in memory, then writes the file by AtomicFile's rule (no backup): false, with a line on
    // stderr, unless the whole picture is in place (a full disk, a missing folder, a device or a pipe
    // under the name all fail).
    static bool SavePng(const PixelImage& image, const std::filesystem::path& file);
    static std::optional<std::vector<std::uint8_t>> EncodePng(const PixelImage& image);
    static std::optional<PixelImage> LoadPng(const std::filesystem::path& file);
};

}  // namespace engine
