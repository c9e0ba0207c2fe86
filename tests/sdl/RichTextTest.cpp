#include <gtest/gtest.h>

#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRasterizer.h"

using namespace engine;

namespace {
using TextRun = RichText::Run;
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
}  // namespace

// A run without a colour holds nullopt, which leaves the choice to whoever draws it. Colours nest:
// a close tag returns to the enclosing colour, so the second r is red again. Empty runs are
// dropped, which is why a tag pair with nothing inside gives an empty list.
TEST(RichText, ParsesColourTags) {
    struct Case {
        const char* in;
        std::vector<TextRun> out;
    } cases[] = {
        {"plain", {{"plain", std::nullopt}}},
        {"", {}},
        {"a <color=#00ff00>(+1.5)</color>", {{"a ", std::nullopt}, {"(+1.5)", kGreen}}},
        {"<color=#FF0000>r<color=#00ff00>g</color>r</color>x",
         {{"r", kRed}, {"g", kGreen}, {"r", kRed}, {"x", {}}}},
        {"<color=#ff000080>half</color>", {{"half", Rgba8{255, 0, 0, 128}}}},
        {"<color=red>n</color>", {{"n", kRed}}},
        {"<color=\"#00ff00\">q</color>", {{"q", kGreen}}},
        // Malformed or unknown tags stay visible; a stray close tag too.
        {"<color=#12>x</color>", {{"<color=#12>x</color>", std::nullopt}}},
        {"a</color>b", {{"a</color>b", std::nullopt}}},
        {"<b>bold</b>", {{"<b>bold</b>", std::nullopt}}},
        {"1 < 2 > 0", {{"1 < 2 > 0", std::nullopt}}},
        {"open <color=#00ff00>to the end", {{"open ", std::nullopt}, {"to the end", kGreen}}},
        {"<color=#00ff00></color>", {}},
        {"unterminated <color=#00ff00", {{"unterminated <color=#00ff00", std::nullopt}}},
    };
    // The input is printed on failure to tell which row broke.
    for (const auto& c : cases) EXPECT_EQ(RichText::Parse(c.in), c.out) << c.in;
}

TEST(RichText, StatLineWithArrowKeepsItsText) {
    const char* line = "공격력 1.5 ▶ 2 <color=#00ff00>(+0.5)</color>";
    EXPECT_EQ(RichText::Strip(line), "공격력 1.5 ▶ 2 (+0.5)");
}

TEST(TextLayout, WrapsAtSpacesAndBreaksLongWords) {
    EstimatingTextRasterizer est;  // ASCII: 5 px per character at size 10
    // Nine characters take 45 of the 50 units, while adding the space and cc would need 60. The
    // space at the break belongs to neither line.
    auto layout =
        TextLayout::Build(RichText::Plain("aaaa bbbb cc"), "", 10, 50, HorizontalAlign::Left, 1, est);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].segments[0].text, "aaaa bbbb");
    EXPECT_EQ(layout.lines[1].segments[0].text, "cc");
    EXPECT_FLOAT_EQ(layout.lines[1].y, 12);
    EXPECT_FLOAT_EQ(layout.height, 24);

    // A word wider than the limit is cut where it fills up: 30 / 5 gives six letters a line, so 14
    // letters make 6, 6 and 2.
    auto longWord =
        TextLayout::Build(RichText::Plain("abcdefghijklmn"), "", 10, 30, HorizontalAlign::Left, 1, est);
    ASSERT_EQ(longWord.lines.size(), 3u);
    EXPECT_EQ(longWord.lines[0].segments[0].text, "abcdef");
    EXPECT_EQ(longWord.lines[2].segments[0].text, "mn");

    // A width of 0 turns wrapping off, so the newline alone splits the text and the first line
    // runs to 12 * 5 = 60.
    auto noWrap =
        TextLayout::Build(RichText::Plain("aaaa bbbb cc\nd"), "", 10, 0, HorizontalAlign::Left, 1, est);
    ASSERT_EQ(noWrap.lines.size(), 2u);
    EXPECT_FLOAT_EQ(noWrap.width, 60);
}

TEST(TextLayout, ColouredSegmentsAndAlignment) {
    EstimatingTextRasterizer est;
    auto layout = TextLayout::Build(RichText::Parse("ab <color=#00ff00>cd</color>\nx"), "", 10, 0,
                                    HorizontalAlign::Right, 1, est);
    ASSERT_EQ(layout.lines.size(), 2u);
    ASSERT_EQ(layout.lines[0].segments.size(), 2u);
    EXPECT_EQ(layout.lines[0].segments[1].text, "cd");
    EXPECT_EQ(layout.lines[0].segments[1].color, kGreen);
    // Three characters, the space included, come before the green segment: 3 * 5.
    EXPECT_FLOAT_EQ(layout.lines[0].segments[1].x, 15);
    EXPECT_FLOAT_EQ(layout.lines[1].segments[0].x, 20);  // right-aligned under a 25 px line

    // The short line is 10 wide under one of 20, so it starts at (20 - 10) / 2. Line spacing
    // multiplies the height: 12 * 1.5 = 18.
    auto centred =
        TextLayout::Build(RichText::Plain("aaaa\naa"), "", 10, 0, HorizontalAlign::Center, 1.5f, est);
    EXPECT_FLOAT_EQ(centred.lines[1].segments[0].x, 5);
    EXPECT_FLOAT_EQ(centred.lineHeight, 18);
}
