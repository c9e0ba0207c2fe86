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
    // The same picture cut to the rows [top, top + height) of its natural size (SVG pixels), the root's
    // size and viewBox rewritten, so a large picture can be rasterised in bands at once. Nothing when
    // it cannot be cut that way (no viewBox, a preserveAspectRatio, sizes given in percent).
    static std::optional<std::string> Band(std::string_view svgText, float top, float height);
};

}  // namespace engine
