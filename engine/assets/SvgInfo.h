#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace engine {

// What the atlas needs from an SVG before rasterising it: its natural size in SVG pixels (from
// width/height, else the viewBox) and optional nine-slice borders given on the root element as
// data-slice="left bottom right top" in the same pixels.
struct SvgInfo {
    float width = 0, height = 0;
    std::optional<std::array<float, 4>> slice;

    static std::optional<SvgInfo> Parse(std::string_view svgText);
};

}  // namespace engine
