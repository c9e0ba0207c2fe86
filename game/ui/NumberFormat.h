#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The number formats the screens show, written as the .NET custom patterns the text designs use:
// "#,0" (grouped thousands), "0.#" (one optional decimal), "+0.#;-0.#;-" (sections for positive,
// negative and zero values), "#.#" (no forced integer digit).
class NumberFormat {
public:
    // "{0:#,0}": 1200 -> "1,200", -5 -> "-5".
    static std::string Grouped(std::int64_t value);

    // A custom pattern of digit placeholders ('0' always shown, '#' only when significant), one '.',
    // ',' between integer placeholders for grouping, literal text before and after, and up to three
    // ';'-separated sections (positive; negative; zero). Rounds half away from zero on the value's
    // 15 significant decimal digits, as .NET does; a value that rounds to zero takes the zero section.
    // Infinities and NaN print as "∞", "-∞" and "NaN".
    static std::string Custom(double value, std::string_view pattern);
    // The same for a float, rounded on its 7 significant digits (1.15f shows as 1.2 with "0.#", as
    // its digits say, although its binary value lies below 1.15).
    static std::string CustomSingle(float value, std::string_view pattern);

    // "{0}" of a float: the shortest text that reads back as the same float (11.5, 13, 0.25).
    static std::string Plain(float value);
};
