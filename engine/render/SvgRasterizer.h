#pragma once

#include <optional>
#include <string_view>

#include "engine/render/PixelImage.h"

namespace engine {

// Turns SVG text into pixels at a given size. Provided by the SDL backend (SDL_image); headless runs
// have none, and atlases then keep the sprites' sizes without pixels. Rasterize may run on several
// threads at once.
class SvgRasterizer {
public:
    virtual ~SvgRasterizer() = default;
    virtual std::optional<PixelImage> Rasterize(std::string_view svgText, int width, int height) = 0;
};

}  // namespace engine
