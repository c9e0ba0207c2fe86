#pragma once

#include "engine/render/SvgRasterizer.h"

namespace engine {

// SVG through SDL_image (nanosvg). Its reader ignores <text>, <use>, filters, masks and clip paths:
// sprites are drawn with plain paths and shapes.
class SdlSvgRasterizer : public SvgRasterizer {
public:
    std::optional<PixelImage> Rasterize(std::string_view svgText, int width, int height) override;
};

}  // namespace engine
