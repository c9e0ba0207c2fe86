/*
 * Checks the steps that atlas building rests on, using plain values and no files or device.
 * Packing must keep sprites apart and inside the page or fail as a whole, edge extrusion must fill
 * the padding around a sprite, and SVG parsing must yield a size and optional slice borders.
 */
#include <gtest/gtest.h>

#include "engine/assets/AtlasPacker.h"
#include "engine/assets/SvgInfo.h"
#include "engine/render/PixelImage.h"

using namespace engine;

TEST(AtlasPacker, PlacementsAreInsideAndApartWithPadding) {
    std::vector<AtlasPacker::Item> items;
    // Gives a fixed mix of sizes, 10 to 99 wide and 8 to 77 high, so a failure repeats exactly.
    for (int i = 0; i < 60; ++i)
        items.push_back({"s" + std::to_string(i), 10 + (i * 37) % 90, 8 + (i * 53) % 70});
    const int pad = 2;
    auto r = AtlasPacker::Pack(items, pad, 2048);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->placements.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& a = r->placements[i];
        EXPECT_EQ(a.name, items[i].name);  // input order kept
        EXPECT_EQ(a.width, items[i].width);
        EXPECT_GE(a.x, pad);
        EXPECT_GE(a.y, pad);
        EXPECT_LE(a.x + a.width + pad, r->width);
        EXPECT_LE(a.y + a.height + pad, r->height);
        for (size_t j = 0; j < i; ++j) {
            const auto& b = r->placements[j];
            // Each sprite has padding of its own, so neighbours lie at least 2 * 2 = 4 pixels
            // apart on one axis, while the page edge needs only 2.
            const bool apart = a.x + a.width + 2 * pad <= b.x || b.x + b.width + 2 * pad <= a.x ||
                               a.y + a.height + 2 * pad <= b.y || b.y + b.height + 2 * pad <= a.y;
            EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
        }
    }
}

TEST(AtlasPacker, TooLargeForThePageFails) {
    EXPECT_FALSE(AtlasPacker::Pack({{"big", 300, 10}}, 1, 256));
    // Each fits alone, but side by side or stacked they need 400 of 256 pixels.
    EXPECT_FALSE(AtlasPacker::Pack({{"a", 200, 200}, {"b", 200, 200}}, 1, 256));
    // The largest that fits: 254 plus one pixel of padding on both sides is 256.
    auto one = AtlasPacker::Pack({{"exact", 254, 254}}, 1, 256);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->placements[0].x, 1);
}

TEST(AtlasPacker, EmptyAndZeroSizedItems) {
    // Nothing to pack is a success with no placements, not a failure.
    auto r = AtlasPacker::Pack({}, 2, 1024);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->placements.empty());
    auto z = AtlasPacker::Pack({{"dot", 0, 0}, {"a", 4, 4}}, 1, 64);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->placements.size(), 2u);
}

TEST(PixelImage, ExtrudeCopiesEdgePixelsOutward) {
    PixelImage img(6, 6);
    PixelImage red(2, 2, {255, 0, 0, 255});
    img.Blit(red, 2, 2);
    // The red square covers pixels 2 to 3, so a border of one fills the ring from 1 to 4, corners
    // included, and leaves pixel 0 clear.
    img.ExtrudeEdges(2, 2, 2, 2, 1);
    EXPECT_EQ(img.at(1, 1), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(img.at(4, 3), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(img.at(0, 0).a, 0);
}

TEST(SvgInfo, SizeFromAttributesOrViewBox) {
    struct Case {
        const char* svg;
        float w, h;
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80"><rect/></svg>)", 120, 80},
        {R"(<?xml version="1.0"?><svg width="64px" height='32px' viewBox="0 0 10 10"></svg>)", 64, 32},
        {R"(<svg viewBox="0 0 200 100"></svg>)", 200, 100},
        {R"(<svg width="50" viewBox="0,0,200,100"></svg>)", 50, 25},
        {R"(<svg width="100%" height="100%" viewBox="0 0 30 40"></svg>)", 30, 40},
    };
    // Explicit sizes win over the viewBox. A single one is completed from its aspect, 50 * 100 /
    // 200 = 25, and percentages fall back to the viewBox size.
    for (const auto& c : cases) {
        auto info = SvgInfo::Parse(c.svg);
        ASSERT_TRUE(info) << c.svg;
        EXPECT_FLOAT_EQ(info->width, c.w) << c.svg;
        EXPECT_FLOAT_EQ(info->height, c.h) << c.svg;
    }
    EXPECT_FALSE(SvgInfo::Parse("<svg><rect/></svg>"));
    EXPECT_FALSE(SvgInfo::Parse("not an svg"));
    // The tag name has to match whole, even though this one carries a usable width and height.
    EXPECT_FALSE(SvgInfo::Parse("<svgfoo width='3' height='4'>"));
}

TEST(SvgInfo, SliceBorders) {
    auto info = SvgInfo::Parse(R"(<svg width="90" height="90" data-slice="10 12 14 16"></svg>)");
    ASSERT_TRUE(info && info->slice);
    EXPECT_FLOAT_EQ((*info->slice)[3], 16);
    // An incomplete border list leaves the slice unset, but the picture still parses.
    EXPECT_FALSE(SvgInfo::Parse(R"(<svg width="9" height="9" data-slice="1 2"></svg>)")->slice);
}
