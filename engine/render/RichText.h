#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Rgba8.h"

namespace engine {

// Splits text with colour markup into runs: "<color=#rrggbb>", "<color=#rrggbbaa>" or a colour name
// ("red", "green", ...) opens a colour, "</color>" closes the innermost one; tags nest. Anything that
// is not a well-formed colour tag, including a stray closing tag, stays in the text as written.
// An unclosed tag colours the text up to the end.
class RichText {
public:
    struct Run {
        std::string text;
        std::optional<Rgba8> color;  // empty: the label's own colour

        friend bool operator==(const Run&, const Run&) = default;
    };

    static std::vector<Run> Parse(std::string_view text);
    // The same runs for text shown without markup: one run, no colour.
    static std::vector<Run> Plain(std::string_view text);
    static std::optional<Rgba8> ParseColor(std::string_view value);
    // Text with the tags removed (what a parse would show), for measuring and tests.
    static std::string Strip(std::string_view text);
};

}  // namespace engine
