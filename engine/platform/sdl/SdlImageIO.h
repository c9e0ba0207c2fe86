#pragma once

#include <filesystem>
#include <optional>

#include "engine/render/PixelImage.h"

namespace engine {

// PNG files through SDL_image, for screenshots and for looking at rasterised sprites and text.
class SdlImageIO {
public:
    static bool SavePng(const PixelImage& image, const std::filesystem::path& file);
    static std::optional<PixelImage> LoadPng(const std::filesystem::path& file);
};

}  // namespace engine
