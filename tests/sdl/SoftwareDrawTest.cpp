#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/platform/sdl/SdlSpriteCopies.h"
#include "engine/platform/sdl/SdlTexture.h"

using namespace engine;

namespace {

struct Part {
    int x, y, w, h;
};

// 40 × 30: a blank border of 5 pixels around a gradient whose left half is see-through (alpha 128) and
// whose right half is opaque.
PixelImage Picture() {
    PixelImage img(40, 30);
    for (int y = 5; y < 25; ++y)
        for (int x = 5; x < 35; ++x)
            img.at(x, y) = {static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 8),
                            static_cast<uint8_t>(255 - x * 5), static_cast<uint8_t>(x < 20 ? 128 : 255)};
    return img;
}

DrawList::Command Quad(const Texture* tex, Part src, float dx, float dy, float dw, float dh, Rgba8 color = {},
                       float angle = 0, bool flipX = false, bool flipY = false) {
    DrawList::Command c;
    c.texture = tex;
    c.sx = static_cast<float>(src.x);
    c.sy = static_cast<float>(src.y);
    c.sw = static_cast<float>(src.w);
    c.sh = static_cast<float>(src.h);
    c.dx = dx;
    c.dy = dy;
    c.dw = dw;
    c.dh = dh;
    c.color = color;
    c.angle = angle;
    c.flipX = flipX;
    c.flipY = flipY;
    return c;
}

struct Difference {
    int max = 0;
    double mean = 0;
    int over64 = 0;  // pixels with a channel off by more than 64
};

// Pixel by pixel, with `b` moved by (dx, dy); the pixels moved in from outside are not counted.
Difference Compare(const PixelImage& a, const PixelImage& b, int dx = 0, int dy = 0) {
    Difference d;
    long long sum = 0, n = 0;
    for (int y = std::max(0, -dy); y < std::min(a.height(), a.height() - dy); ++y)
        for (int x = std::max(0, -dx); x < std::min(a.width(), a.width() - dx); ++x) {
            const Rgba8 p = a.at(x, y), q = b.at(x + dx, y + dy);
            const int m = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            d.max = std::max(d.max, m);
            d.over64 += m > 64;
            sum += m;
            ++n;
        }
    d.mean = n ? static_cast<double>(sum) / static_cast<double>(n) : 0;
    return d;
}

// The closest of the comparisons with `b` moved by up to a pixel each way.
Difference CompareNear(const PixelImage& a, const PixelImage& b) {
    Difference best = Compare(a, b);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const Difference d = Compare(a, b, dx, dy);
            if (d.mean < best.mean) best = d;
        }
    return best;
}

class SoftwareDraw : public ::testing::Test {
protected:
    SdlOffscreenTarget target{160, 120};
    std::shared_ptr<Texture> picture;

    void SetUp() override {
        ASSERT_TRUE(target.ok());
        ASSERT_TRUE(target.device().software());
        picture = target.device().CreateTexture(Picture());
        ASSERT_TRUE(picture);
    }
    void TearDown() override { picture.reset(); }

    PixelImage Draw(const std::vector<DrawList::Command>& commands, bool copies) {
        DrawList list;
        list.clearColor = {30, 40, 90, 255};
        list.commands = commands;
        target.device().UseSpriteCopies(copies);
        target.device().Draw(list);
        auto img = target.ReadPixels();
        EXPECT_TRUE(img);
        return img ? *img : PixelImage(160, 120);
    }
};

}  // namespace

// Drawn from copies, a sprite looks as SDL draws it on the spot: the copies use SDL's own filter and the
// rounding of its colour mod.
TEST_F(SoftwareDraw, CopiesDrawWhatSdlDrawsOnTheSpot) {
    const Texture* t = picture.get();
    const Part whole{0, 0, 40, 30}, opaque{20, 5, 15, 20};
    struct Case {
        const char* name;
        DrawList::Command cmd;
    } cases[] = {
        {"1:1", Quad(t, whole, 10, 10, 40, 30)},
        {"within a pixel of 1:1", Quad(t, whole, 10, 10, 41, 29)},
        {"twice as big", Quad(t, whole, 10, 10, 80, 60)},
        {"smaller", Quad(t, whole, 10, 10, 24, 18)},
        {"tinted", Quad(t, whole, 10, 10, 40, 30, {200, 100, 50, 255})},
        {"tinted, scaled, half alpha", Quad(t, whole, 10, 10, 60, 45, {90, 200, 255, 128})},
        {"flipped across", Quad(t, whole, 10, 10, 40, 30, {}, 0, true, false)},
        {"flipped upside down and scaled", Quad(t, whole, 10, 10, 80, 60, {}, 0, false, true)},
        {"opaque part", Quad(t, opaque, 10, 10, 15, 20)},
        {"opaque part at half alpha", Quad(t, opaque, 10, 10, 15, 20, {255, 255, 255, 128})},
        {"opaque part scaled and tinted", Quad(t, opaque, 10, 10, 45, 60, {255, 128, 0, 255})},
        {"partly off screen, scaled", Quad(t, whole, -20, 90, 80, 60)},
    };
    for (const auto& c : cases) {
        const PixelImage plain = Draw({c.cmd}, false);
        const PixelImage copied = Draw({c.cmd}, true);
        const Difference d = Compare(plain, copied);
        EXPECT_LE(d.max, 2) << c.name;
    }
}

// Turned sprites are placed at whole pixels (as unturned ones are) and sampled from there, so they may sit
// up to half a pixel off; inside they show the same picture.
TEST_F(SoftwareDraw, TurnedCopiesMatchSdlsTurnedTriangles) {
    const Texture* t = picture.get();
    const Part whole{0, 0, 40, 30};
    struct Case {
        const char* name;
        DrawList::Command cmd;
    } cases[] = {
        {"30 degrees", Quad(t, whole, 40, 30, 40, 30, {}, 30)},
        {"right angle, scaled", Quad(t, whole, 40, 30, 60, 45, {}, 90)},
        {"turned, tinted, flipped", Quad(t, whole, 40, 30, 48, 36, {255, 160, 60, 255}, 200, true, false)},
        {"turned at half alpha", Quad(t, whole, 40, 30, 40, 30, {255, 255, 255, 128}, -45)},
    };
    for (const auto& c : cases) {
        const Difference d = CompareNear(Draw({c.cmd}, false), Draw({c.cmd}, true));
        EXPECT_LT(d.mean, 2.0) << c.name;
        // SDL's triangles stretch the picture by up to a texel; the copies do not. That leaves up to
        // an edge row and column apart, no more.
        EXPECT_LT(d.over64, 2 * (c.cmd.dw + c.cmd.dh)) << c.name;
    }
}

TEST_F(SoftwareDraw, BlankAndOffScreenQuadsLeaveTheFrameAlone) {
    const Texture* t = picture.get();
    const PixelImage empty = Draw({}, true);
    const std::vector<DrawList::Command> nothing = {
        Quad(t, {0, 0, 40, 5}, 10, 10, 40, 5),           // the blank top border
        Quad(t, {0, 0, 40, 5}, 10, 10, 80, 10, {}, 30),  // the same, scaled and turned
        Quad(t, {0, 0, 40, 30}, 170, 10, 40, 30),        // right of the screen
        Quad(t, {0, 0, 40, 30}, 10, -70, 80, 60),        // above it
        Quad(t, {0, 0, 40, 30}, 10, 10, 0.2f, 0.2f),     // smaller than a pixel
    };
    EXPECT_EQ(Compare(empty, Draw(nothing, true)).max, 0);
}

TEST_F(SoftwareDraw, CopiesAreMadeOnceKeptWhileUsedAndGoWithTheirTexture) {
    SdlRenderDevice& device = target.device();
    const Texture* t = picture.get();
    const std::vector<DrawList::Command> frame = {
        Quad(t, {0, 0, 40, 30}, 10, 10, 40, 30),                    // 1:1: drawn from the texture
        Quad(t, {0, 0, 40, 30}, 10, 10, 80, 60),                    // scaled
        Quad(t, {0, 0, 40, 30}, 60, 10, 40, 30, {255, 0, 0, 255}),  // tinted
        Quad(t, {0, 0, 40, 30}, 60, 60, 40, 30, {255, 0, 0, 100}),  // same tint, other alpha: same copy
        Quad(t, {0, 0, 40, 30}, 60, 60, 40, 30, {}, 45),            // turned
    };
    Draw(frame, true);
    EXPECT_EQ(device.spriteCopies(), 3u);
    Draw(frame, true);
    EXPECT_EQ(device.spriteCopies(), 3u);

    // Unused for a while, they are dropped.
    for (uint64_t i = 0; i < SdlSpriteCopies::kUnusedFrames + 31; ++i) Draw({frame[0]}, true);
    EXPECT_EQ(device.spriteCopies(), 0u);

    // A texture's copies go when it does.
    auto other = device.CreateTexture(Picture());
    Draw({Quad(other.get(), {0, 0, 40, 30}, 10, 10, 20, 15), frame[1]}, true);
    EXPECT_EQ(device.spriteCopies(), 2u);
    other.reset();
    EXPECT_EQ(device.spriteCopies(), 1u);
}

TEST_F(SoftwareDraw, CopiesKeepWithinTheirPixelBudget) {
    SdlSpriteCopies copies;
    const auto* tex = static_cast<const SdlTexture*>(picture.get());
    SdlSpriteCopies::Key key;
    key.source = tex;
    key.sw = 40;
    key.sh = 30;
    key.w = 1000;
    key.h = 1000;  // a million pixels each
    for (int i = 0; i < 12; ++i) {
        key.sw = 40 - i;  // another part of the picture each frame
        ASSERT_NE(copies.Get(key).copy, nullptr);
        copies.EndFrame();
    }
    EXPECT_LE(copies.pixels(), SdlSpriteCopies::kPixelBudget);
    EXPECT_LT(copies.size(), 12u);
    // The oldest went; the newest is still there.
    const size_t kept = copies.size();
    ASSERT_NE(copies.Get(key).copy, nullptr);
    EXPECT_EQ(copies.size(), kept);
    key.w = SdlSpriteCopies::kMaxSide + 1;
    EXPECT_EQ(copies.Get(key).copy, nullptr);  // too big: drawn the plain way
    key.w = 10;
    key.sw = 41;  // outside the texture
    EXPECT_EQ(copies.Get(key).copy, nullptr);
}

TEST(PixelRegion, MeasuresWhatShows) {
    const uint32_t o = 0xff102030, h = 0x80102030, _ = 0x00ffffff;  // opaque, half, blank
    // clang-format off
    const std::vector<uint32_t> px = {
        _, _, _, _,
        _, o, o, _,
        _, o, h, _,
        _, _, _, _,
    };
    // clang-format on
    struct Case {
        int x, y, w, h;
        PixelRegion want;
    } cases[] = {
        {0, 0, 4, 4, {1, 1, 2, 2, false}},  // the half-transparent pixel spoils opacity
        {1, 1, 2, 1, {1, 1, 2, 1, true}},   // the opaque top row
        {0, 0, 4, 1, {0, 0, 0, 0, false}},  // blank
        {1, 2, 3, 2, {1, 2, 2, 1, false}}, {0, 1, 2, 2, {1, 1, 1, 2, true}},
    };
    for (const auto& c : cases) {
        const PixelRegion r = PixelRegion::Measure(px.data(), 4, c.x, c.y, c.w, c.h);
        const std::string at = std::to_string(c.x) + "," + std::to_string(c.y);
        EXPECT_EQ(r.empty(), c.want.empty()) << at;
        if (c.want.empty()) continue;
        EXPECT_EQ(r.x, c.want.x) << at;
        EXPECT_EQ(r.y, c.want.y) << at;
        EXPECT_EQ(r.w, c.want.w) << at;
        EXPECT_EQ(r.h, c.want.h) << at;
        EXPECT_EQ(r.opaque, c.want.opaque) << at;
    }
}

// A background that covers the game's area makes clearing it needless; where it leaves a gap, or
// outside the game's area, the clear still shows.
TEST_F(SoftwareDraw, CoveringBackgroundTilesSkipTheClearOnlyWhenTheyCover) {
    const Texture* t = picture.get();
    const Part opaque{20, 5, 15, 20};
    const Rgba8 clear{30, 40, 90, 255};
    auto tiles = [&](float secondTop) {
        return std::vector<DrawList::Command>{Quad(t, opaque, 0, 0, 160, 60),
                                              Quad(t, opaque, 0, secondTop, 160, 60),
                                              Quad(t, {0, 0, 40, 30}, 50, 40, 40, 30)};
    };
    EXPECT_LE(Compare(Draw(tiles(60), false), Draw(tiles(60), true)).max, 2);

    const PixelImage gap = Draw(tiles(61), true);
    EXPECT_EQ(gap.at(20, 60), clear);
    EXPECT_LE(Compare(Draw(tiles(61), false), gap).max, 2);

    target.device().SetViewport(20, 0, 120, 120);  // bars at the sides
    const PixelImage barred = Draw(tiles(60), true);
    EXPECT_EQ(barred.at(5, 50), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(barred.at(155, 50), (Rgba8{0, 0, 0, 255}));
    EXPECT_LE(Compare(Draw(tiles(60), false), barred).max, 2);
}
