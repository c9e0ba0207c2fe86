/*
 * Checks the SDL text rasteriser with real fonts, so it needs them installed. Text is laid out by
 * TextLayout using the rasteriser's own measurements, and the same rasteriser then renders that
 * layout; the tests look at the pixels where the layout says a segment lies. They count ink
 * instead of comparing whole pictures, which leaves room for small differences in glyph shapes.
 */
#include <gtest/gtest.h>

#include "engine/assets/FontLocator.h"
#include "engine/platform/sdl/SdlImageIO.h"
#include "engine/platform/sdl/SdlTextRasterizer.h"
#include "engine/render/TextLayout.h"

using namespace engine;

namespace {
// Counts pixels more than half opaque in the columns from x0 up to but not including x1. An x1
// beyond the image is cut off at its edge, while x0 must not be negative.
int InkPixels(const PixelImage& img, int x0, int x1) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = x0; x < x1 && x < img.width(); ++x) n += img.at(x, y).a > 128;
    return n;
}
}  // namespace

TEST(SdlText, DefaultFontIsKoreanCapableAndArrowRenders) {
    ASSERT_TRUE(FontLocator::DefaultFont()) << "fonts-nanum missing";
    SdlTextRasterizer text;
    ASSERT_TRUE(text.ok());
    EXPECT_TRUE(text.CanRender("", 32, U'가'));
    EXPECT_TRUE(text.CanRender("", 32, U'A'));
    EXPECT_TRUE(text.CanRender("", 32, U'\u25B6'));
}

TEST(SdlText, RendersKoreanEnglishAndArrowWithColours) {
    SdlTextRasterizer text;
    auto layout = TextLayout::Build(RichText::Parse("공격력 12 ▶ 15 <color=#00ff00>(+3)</color>\nSpeed ok"),
                                    "", 40, 0, HorizontalAlign::Left, 1, text);
    ASSERT_EQ(layout.lines.size(), 2u);
    auto img = text.Render(layout, "", 40, {255, 255, 255, 255});
    ASSERT_EQ(img.width(), static_cast<int>(layout.width));
    ASSERT_EQ(img.height(), static_cast<int>(layout.height));
    // The coloured part comes last on the first line, so its x is the border between white and
    // green.
    const auto& green = layout.lines[0].segments.back();
    ASSERT_EQ(green.text, "(+3)");
    // Ink inside the green segment is green, ink left of it white.
    int greenInk = 0, whiteInk = 0;
    // Stays within the first line, because the white second line runs below both parts.
    for (int y = 0; y < static_cast<int>(layout.lineHeight); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const Rgba8 p = img.at(x, y);
            // Leaves out the soft edges of the glyphs. The two columns either side of the border
            // are skipped below as well, as a glyph may reach slightly over it.
            if (p.a < 250) continue;
            if (x >= green.x + 2 && p.g > 200 && p.r < 60) ++greenInk;
            if (x < green.x - 2 && p.r > 200 && p.g > 200 && p.b > 200) ++whiteInk;
        }
    }
    EXPECT_GT(greenInk, 50);
    EXPECT_GT(whiteInk, 200);
    // The picture is saved for looking at and nothing is checked on it. The dark ground makes the
    // white text visible.
    PixelImage onDark(img.width(), img.height(), {30, 30, 60, 255});
    onDark.BlendOver(img, 0, 0);
    SdlImageIO::SavePng(onDark, std::string(SKORBIT_BINARY_DIR) + "/text_sample.png");
}

TEST(SdlText, GlyphMissingFromTheMainFontComesFromAFallback) {
    // The Nanum fonts have no U+263A (smiling face); DejaVu has it, so the text still shows ink.
    SdlTextRasterizer text;
    ASSERT_TRUE(text.CanRender("", 40, U'\u263A'));
    auto layout =
        TextLayout::Build(RichText::Plain("a\u263A\u263A"), "", 40, 0, HorizontalAlign::Left, 1, text);
    auto img = text.Render(layout, "", 40, {255, 255, 255, 255});
    // The symbols start where the a ends, so ink counted from this column on belongs to them and
    // the a cannot pass the test for them.
    const int aWidth = static_cast<int>(text.Advance("", 40, "a"));
    EXPECT_GT(InkPixels(img, aWidth, img.width()), 100);
}
