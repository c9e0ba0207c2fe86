#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What the atlas needs from an SVG before rasterising it: its natural size in SVG pixels (from
// width/height, else the viewBox) and optional nine-slice borders given on the root element as
// data-slice="left bottom right top" in the same pixels.
struct SvgInfo {
    float width = 0, height = 0;
    std::optional<std::array<float, 4>> slice;

    static std::optional<SvgInfo> Parse(std::string_view svgText);
    // The picture set to fill exactly widthPx × heightPx when rasterised at that size (the root's size,
    // viewBox and aspect rule rewritten), or just the rows [row0, row0 + rows) of that, to rasterise
    // at widthPx × rows: a picture fills its texture rectangle to the edge (rounding the size up
    // stretches it by less than a pixel), and a large one can be rasterised in bands at once. Nothing
    // when it cannot be done (its own preserveAspectRatio; a cut of a picture sized in percent).
    static std::optional<std::string> Fit(std::string_view svgText, int widthPx, int heightPx, int row0 = 0,
                                          int rows = -1);
};

}  // namespace engine
