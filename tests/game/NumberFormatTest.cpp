// The number patterns of the screens: grouped counts, one-decimal stats, signed differences with a
// zero section.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "game/ui/NumberFormat.h"

namespace {

TEST(NumberFormatTest, GroupedCounts) {
    const struct {
        std::int64_t value;
        const char* text;
    } cases[] = {{0, "0"},
                 {999, "999"},
                 {1000, "1,000"},
                 {1200, "1,200"},
                 {1234567, "1,234,567"},
                 {-1, "-1"},
                 {-999, "-999"},
                 {-1000, "-1,000"},
                 {-1500, "-1,500"},
                 {std::numeric_limits<std::int32_t>::max(), "2,147,483,647"},
                 {std::numeric_limits<std::int32_t>::min(), "-2,147,483,648"},
                 {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
                 {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"}};
    for (const auto& c : cases) EXPECT_EQ(NumberFormat::Grouped(c.value), c.text) << c.value;
}

TEST(NumberFormatTest, CustomPatterns) {
    const struct {
        double value;
        const char* pattern;
        const char* text;
    } cases[] = {
        // One optional decimal, half away from zero on the decimal digits (1.15 is 1.149999... in binary).
        {2.0, "0.#", "2"},
        {1.0 / 0.45, "0.#", "2.2"},
        {2.25, "0.#", "2.3"},
        {1.15, "0.#", "1.2"},
        {9.96, "0.#", "10"},
        {0.04, "0.#", "0"},
        {-0.04, "0.#", "0"},
        {-2.26, "0.#", "-2.3"},
        // Signed differences: the zero section also takes what rounds to zero.
        {1.0 / 0.45 - 2.0, "+0.#;-0.#;-", "+0.2"},
        {-0.25, "+0.#;-0.#;-", "-0.3"},
        {0.0, "+0.#;-0.#;-", "-"},
        {0.04, "+0.#;-0.#;-", "-"},
        {-0.04, "+0.#;-0.#;-", "-"},
        {1.0, "+0.##;-0.##;-", "+1"},
        {-2.0, "+0.##;-0.##;-", "-2"},
        {0.125, "+0.##;-0.##;-", "+0.13"},
        // Two sections: the negative one prints no sign of its own; a rounded zero goes to the first.
        {-3.0, "0;(0)", "(3)"},
        {-0.2, "0;(0)", "0"},
        // No forced integer digit.
        {0.5, "#.#", ".5"},
        {5.0, "#.#", "5"},
        {1.0 / 0.19, "#.#", "5.3"},
        {0.0, "#.#", ""},
        // Grouping, padding, literals, large values.
        {1200.0, "#,0", "1,200"},
        {1234567.89, "#,0.00", "1,234,567.89"},
        {7.0, "000", "007"},
        {3.5, "x0.0y", "x3.5y"},
        {1e20, "0", "100000000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormat::Custom(c.value, c.pattern), c.text) << c.value << " as " << c.pattern;
}

TEST(NumberFormatTest, FloatsRoundOnTheirOwnDigits) {
    EXPECT_EQ(NumberFormat::CustomSingle(1.15f, "0.#"), "1.2");
    EXPECT_EQ(NumberFormat::Custom(1.15f, "0.#"), "1.1");  // the same bits read as a double
    EXPECT_EQ(NumberFormat::CustomSingle(1.f / (0.5f - 0.05f), "0.#"), "2.2");
    EXPECT_EQ(NumberFormat::CustomSingle(1.f / (0.5f - 0.05f) - 2.f, "+0.#;-0.#;-"), "+0.2");
    EXPECT_EQ(NumberFormat::CustomSingle(1.f / 0.2f, "#.#"), "5");
}

TEST(NumberFormatTest, NonFiniteValuesPrintAsSymbols) {
    EXPECT_EQ(NumberFormat::Custom(std::numeric_limits<double>::infinity(), "0.#"), "∞");
    EXPECT_EQ(NumberFormat::Custom(-std::numeric_limits<double>::infinity(), "+0.#;-0.#;-"), "-∞");
    EXPECT_EQ(NumberFormat::Custom(std::numeric_limits<double>::quiet_NaN(), "0.#"), "NaN");
    EXPECT_EQ(NumberFormat::Plain(std::numeric_limits<float>::infinity()), "∞");
}

TEST(NumberFormatTest, PlainFloatsAreTheirShortestText) {
    EXPECT_EQ(NumberFormat::Plain(10.f + 1.5f), "11.5");
    EXPECT_EQ(NumberFormat::Plain(10.f + 3.f), "13");
    EXPECT_EQ(NumberFormat::Plain(0.25f), "0.25");
    EXPECT_EQ(NumberFormat::Plain(2.9f), "2.9");
    EXPECT_EQ(NumberFormat::Plain(1.f + 0.7f), "1.7");
}

}  // namespace
