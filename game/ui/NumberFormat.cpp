/*
 * Turns numbers into display text. For the custom patterns, Format splits the pattern into
 * sections, picks one by the value's sign, and has Apply lay out the magnitude with the digits
 * that Round produces. Rounding works on decimal text rather than on the binary value, and a
 * result that rounds to zero is sent to the section for zero. Signs are handled outside Apply:
 * Format adds a minus for a single-section pattern, and otherwise the section's own literal text
 * carries it. Grouped handles whole numbers without any pattern.
 */
#include "game/ui/NumberFormat.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include <fmt/format.h>

namespace {

// One section of a custom pattern.
struct Section {
    std::string prefix, suffix;
    int minInt = 0;   // integer digits always shown
    int minFrac = 0;  // decimals always shown
    int maxFrac = 0;  // decimals at most
    bool group = false;
    bool hasDigits = false;
};

bool IsPlaceholder(char c) {
    return c == '0' || c == '#';
}

// Splits a section into literal prefix, digit body and literal suffix; the body runs from the
// first to the last placeholder or point. For "+0.#" the prefix is "+" and the body "0.#", which
// gives minInt 1, minFrac 0 and maxFrac 1. A comma outside that span stays literal text.
Section Parse(std::string_view text) {
    Section s;
    size_t first = text.size(), last = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsPlaceholder(text[i]) || text[i] == '.') {
            first = std::min(first, i);
            last = i;
        }
    }
    if (first == text.size()) {  // no digits: the section is its literal text
        s.prefix = std::string(text);
        return s;
    }
    s.hasDigits = true;
    s.prefix = std::string(text.substr(0, first));
    s.suffix = std::string(text.substr(last + 1));
    const std::string_view body = text.substr(first, last - first + 1);
    const size_t point = body.find('.');
    const std::string_view whole = body.substr(0, point);
    const std::string_view frac =
        point == std::string_view::npos ? std::string_view{} : body.substr(point + 1);

    bool seenZero = false;
    int placeholders = 0;
    for (char c : whole) {
        if (IsPlaceholder(c)) {
            ++placeholders;
            if (c == '0') seenZero = true;
            // Every placeholder from the first '0' on counts, even a '#': "#,0" forces one digit,
            // "0##" three.
            if (seenZero) ++s.minInt;
        } else if (c == ',' && placeholders > 0) {
            s.group = true;
        }
    }
    for (char c : frac) {
        if (!IsPlaceholder(c)) continue;
        ++s.maxFrac;
        // The last '0' sets the minimum, so in ".#0" both decimals are always shown.
        if (c == '0') s.minFrac = s.maxFrac;
    }
    return s;
}

// |value| rounded half away from zero to `decimals` places, taken from its `significant` decimal
// digits: the integer digits without leading zeros ("" for none) and exactly `decimals` fraction digits.
void Round(double magnitude, int significant, int decimals, std::string& whole, std::string& frac) {
    std::string digits;
    long pointPos = 1;  // digits before the decimal point
    if (magnitude == 0) {
        digits = "0";
    } else {
        // Scientific notation gives exactly `significant` digits and the exponent places the
        // point. 1.15f with 7 digits reads 1.150000e+00, so the digits are 1150000 with one before
        // the point; at one decimal the next digit is 5 and the result is 1.2.
        const std::string sci = fmt::format("{:.{}e}", magnitude, significant - 1);  // d.ddde±x
        const size_t e = sci.find('e');
        digits = sci.substr(0, 1) + sci.substr(2, e - 2);
        pointPos = std::strtol(sci.c_str() + e + 1, nullptr, 10) + 1;
    }
    if (pointPos < 1) {
        // Leading zeros bring the point into the digits: 0.05 has exponent -2, so pointPos is -1,
        // two zeros are inserted and the digits start 005.
        digits.insert(0, static_cast<size_t>(1 - pointPos), '0');
        pointPos = 1;
    }
    const size_t cut = static_cast<size_t>(pointPos) + static_cast<size_t>(decimals);
    // Pads so that digits[cut], the digit that decides the rounding, exists.
    if (digits.size() < cut + 1) digits.append(cut + 1 - digits.size(), '0');
    const bool up = digits[cut] >= '5';
    digits.resize(cut);
    if (up) {
        // Carries through nines. 9.96 at one decimal keeps 99 and rounds up to 00; the carry runs
        // off the front, so a 1 is inserted and the point moves right, giving 10.0.
        size_t i = cut;
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            digits.insert(0, 1, '1');
            ++pointPos;
        } else {
            ++digits[i - 1];
        }
    }
    whole = digits.substr(0, static_cast<size_t>(pointPos));
    frac = digits.substr(static_cast<size_t>(pointPos));
    // Drops leading zeros, so that "#.#" shows 0.5 as ".5"; Apply puts back those that the pattern
    // forces.
    const size_t nonZero = whole.find_first_not_of('0');
    whole = nonZero == std::string::npos ? std::string{} : whole.substr(nonZero);
}

std::string GroupDigits(const std::string& digits) {
    std::string out = digits;
    // Inserts from the right so that the positions still to come stay valid. The i > 0 bound
    // avoids a leading comma: "123456" gets one at 3 and stops. The input must carry no sign.
    for (long i = static_cast<long>(out.size()) - 3; i > 0; i -= 3) out.insert(static_cast<size_t>(i), ",");
    return out;
}

// The magnitude in one section; `zero` tells whether it rounded to zero.
std::string Apply(const Section& s, double magnitude, int significant, bool& zero) {
    if (!s.hasDigits) {
        zero = magnitude == 0;
        return s.prefix;
    }
    std::string whole, frac;
    Round(magnitude, significant, s.maxFrac, whole, frac);
    // Decided before the padding below, which would make `whole` non-empty even for a zero.
    zero = whole.empty() && frac.find_first_not_of('0') == std::string::npos;
    if (static_cast<int>(whole.size()) < s.minInt)
        whole.insert(0, static_cast<size_t>(s.minInt) - whole.size(), '0');
    if (s.group) whole = GroupDigits(whole);
    // Trims trailing zeros down to the forced decimals: with "0.#", 3.0 loses its only decimal and
    // the point goes with it.
    size_t keep = frac.size();
    while (keep > static_cast<size_t>(s.minFrac) && frac[keep - 1] == '0') --keep;
    frac.resize(keep);
    return s.prefix + whole + (frac.empty() ? "" : "." + frac) + s.suffix;
}

std::string Format(double value, std::string_view pattern, int significant) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "∞" : "-∞";

    std::vector<Section> sections;
    size_t start = 0;
    // At most three sections are read; anything after a third ';' is ignored.
    while (sections.size() < 3) {
        const size_t end = pattern.find(';', start);
        sections.push_back(Parse(pattern.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }

    const double magnitude = std::fabs(value);
    bool zero = false;
    if (sections.size() == 1) {
        const std::string text = Apply(sections[0], magnitude, significant, zero);
        // The minus depends on the rounded result: with "0.#", -0.04 shows "0", not "-0".
        return value < 0 && !zero ? "-" + text : text;
    }
    if (sections.size() == 2) {
        if (value >= 0) return Apply(sections[0], magnitude, significant, zero);
        const std::string text = Apply(sections[1], magnitude, significant, zero);
        // A negative value that rounds away takes the first section: with "+0.#;-0.#", -3.5 shows
        // "-3.5" but -0.04 shows "+0".
        return zero ? Apply(sections[0], 0, significant, zero) : text;
    }
    if (value == 0) return Apply(sections[2], 0, significant, zero);
    const std::string text = Apply(sections[value > 0 ? 0 : 1], magnitude, significant, zero);
    // Small values of either sign end up in the zero section: with "+0.#;-0.#;-", 0.04 shows "-".
    return zero ? Apply(sections[2], 0, significant, zero) : text;
}

}  // namespace

std::string NumberFormat::Grouped(std::int64_t value) {
    const bool negative = value < 0;
    // The magnitude as unsigned, so the smallest int64 has one too.
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = GroupDigits(std::to_string(magnitude));
    return negative ? "-" + digits : digits;
}

std::string NumberFormat::Custom(double value, std::string_view pattern) {
    return Format(value, pattern, 15);
}

std::string NumberFormat::CustomSingle(float value, std::string_view pattern) {
    return Format(value, pattern, 7);
}

std::string NumberFormat::Plain(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "∞" : "-∞";
    return fmt::format("{}", value);
}
