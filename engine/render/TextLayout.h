#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/RichText.h"

namespace engine {

class TextRasterizer;

enum class HorizontalAlign { Left, Center, Right };

// Lines and coloured segments of a text, in pixels with the origin at the top-left of the text's own
// box (as wide as its widest line). Wraps at spaces when a width is given; a word wider than the width
// is broken between characters. Spaces at a wrap are dropped, explicit newlines are kept.
class TextLayout {
public:
    struct Segment {
        std::string text;
        std::optional<Rgba8> color;
        float x = 0, width = 0;
    };
    struct Line {
        std::vector<Segment> segments;
        float width = 0, y = 0;
    };

    std::vector<Line> lines;
    float width = 0, height = 0, lineHeight = 0;

    static TextLayout Build(const std::vector<RichText::Run>& runs, const std::string& font, int pixelSize,
                            float maxWidth, HorizontalAlign align, float lineSpacing, TextRasterizer& raster);
};

}  // namespace engine
