// The software renderer's own scaling: it matches SDL's stretch, a window of it matches the whole,
// sprites changing size or turn are drawn on the spot exactly as their copies would be (a frame looks
// the same whatever was drawn before it), and blank tiles of large pictures are skipped without changing
// a pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PixelCompare.h"
#include "engine/platform/sdl/PixelScaler.h"
#include "engine/platform/sdl/PixelTiles.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/platform/sdl/SdlSpriteCopies.h"
#include "engine/platform/sdl/SdlTexture.h"

using namespace engine;

namespace {

// A w × h ARGB picture of seeded noise, with blank and half-transparent pixels among the opaque.
std::vector<uint32_t> Noise(int w, int h, uint32_t seed) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (auto& p : px) {
        seed = seed * 1664525u + 1013904223u;
        const uint32_t a = (seed >> 30) == 0 ? 0 : (seed >> 30) == 1 ? 0x80 : 0xff;
        p = (a << 24) | ((seed >> 6) & 0xffffff);
    }
    return px;
}

// The same noise as a picture to make a texture of.
PixelImage NoiseImage(int w, int h, uint32_t seed) {
    return sdltest::FromArgb(Noise(w, h, seed), w, h);
}

std::vector<uint32_t> Ours(const std::vector<uint32_t>& src, int srcW, PixelScaler::Window part, int w, int h,
                           PixelScaler::Window win, bool flipX = false, bool flipY = false,
                           bool portable = false) {
    std::vector<uint32_t> out(static_cast<size_t>(win.w) * static_cast<size_t>(win.h));
    PixelScaler::Scale({src.data(), srcW, part.x, part.y, part.w, part.h}, w, h, win, flipX, flipY,
                       out.data(), win.w, portable);
    return out;
}

// Phones without SSE2 take the plain path: it must give the very same pixels.
TEST(PixelScaler, ThePortablePathGivesTheSamePixels) {
    const auto src = Noise(70, 50, 3);
    struct Case {
        PixelScaler::Window part;
        int w, h;
    } cases[] = {{{0, 0, 70, 50}, 140, 100},
                 {{0, 0, 70, 50}, 55, 39},
                 {{7, 5, 3, 40}, 11, 13},
                 {{69, 0, 1, 50}, 5, 5},
                 {{0, 0, 70, 50}, 1, 1}};
    for (const Case& c : cases)
        for (bool flip : {false, true})
            EXPECT_EQ(Ours(src, 70, c.part, c.w, c.h, {0, 0, c.w, c.h}, flip, flip),
                      Ours(src, 70, c.part, c.w, c.h, {0, 0, c.w, c.h}, flip, flip, true))
                << c.w << "x" << c.h;
}

TEST(PixelScaler, ThePortableTintGivesTheSamePixels) {
    for (int w : {1, 5, 8, 70}) {
        const auto src = Noise(w, 3, static_cast<uint32_t>(w));
        for (uint32_t tint : {0xff8000u, 0x010203u, 0xfefefeu}) {
            auto fast = src, plain = src;
            PixelScaler::Tint(fast.data(), w, w, 3, tint);
            PixelScaler::Tint(plain.data(), w, w, 3, tint, true);
            EXPECT_EQ(fast, plain) << "width " << w << ", tint " << std::hex << tint;
        }
    }
}

TEST(PixelScaler, AnyWindowIsThatWindowOfTheWhole) {
    const int srcW = 50;
    const auto src = Noise(srcW, 40, 11);
    const PixelScaler::Window part{3, 2, 41, 33};
    const int w = 97, h = 71;
    for (bool flipX : {false, true})
        for (bool flipY : {false, true}) {
            const auto whole = Ours(src, srcW, part, w, h, {0, 0, w, h}, flipX, flipY);
            for (PixelScaler::Window win :
                 {PixelScaler::Window{0, 0, 1, 1}, PixelScaler::Window{13, 7, 40, 30},
                  PixelScaler::Window{w - 5, h - 9, 5, 9}, PixelScaler::Window{0, 30, w, 1}}) {
                const auto part2 = Ours(src, srcW, part, w, h, win, flipX, flipY);
                for (int y = 0; y < win.h; ++y)
                    for (int x = 0; x < win.w; ++x)
                        ASSERT_EQ(part2[static_cast<size_t>(y * win.w + x)],
                                  whole[static_cast<size_t>((win.y + y) * w + win.x + x)])
                            << "flip " << flipX << flipY << " window at " << win.x << "," << win.y;
            }
        }
}

TEST(PixelScaler, OnePixelPartsStretchTheirPixel) {
    const std::vector<uint32_t> src = {0xff102030, 0x80405060, 0x00000000};
    const auto out = Ours(src, 3, {1, 0, 1, 1}, 4, 3, {0, 0, 4, 3});
    for (uint32_t p : out) EXPECT_EQ(p, 0x80405060u);
}

TEST(PixelTiles, BlankMixedAndOpaqueTiles) {
    const int n = PixelTiles::kSize;
    std::vector<uint32_t> px(static_cast<size_t>(3 * n) * static_cast<size_t>(n + 5), 0);  // a short last row
    for (int y = 0; y < n; ++y)
        for (int x = n; x < 3 * n; ++x)
            px[static_cast<size_t>(y * 3 * n + x)] = 0xff000000u | static_cast<uint32_t>(x);
    px[static_cast<size_t>(5 * 3 * n + 2 * n + 3)] = 0x01000000;  // one faint pixel spoils the third tile
    px[static_cast<size_t>((n + 4) * 3 * n + 1)] = 0x40ffffff;    // and one shows in the short row
    const PixelTiles t = PixelTiles::Measure(px.data(), 3 * n, 3 * n, n + 5);
    ASSERT_EQ(t.columns(), 3);
    ASSERT_EQ(t.rows(), 2);
    EXPECT_EQ(t.at(0, 0), PixelTiles::Blank);
    EXPECT_EQ(t.at(1, 0), PixelTiles::Opaque);
    EXPECT_EQ(t.at(2, 0), PixelTiles::Mixed);
    EXPECT_EQ(t.at(0, 1), PixelTiles::Mixed);
    EXPECT_EQ(t.at(1, 1), PixelTiles::Blank);
    EXPECT_FLOAT_EQ(t.blankShare(), 3.f / 6.f);
}

// A picture mostly blank, with a few "stars": what a background layer of stars is.
PixelImage Stars(int w, int h) {
    PixelImage img(w, h);
    uint32_t seed = 99;
    for (int i = 0; i < 40; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const int cx = static_cast<int>(seed % static_cast<uint32_t>(w)),
                  cy = static_cast<int>((seed >> 12) % static_cast<uint32_t>(h));
        for (int y = std::max(0, cy - 3); y < std::min(h, cy + 4); ++y)
            for (int x = std::max(0, cx - 3); x < std::min(w, cx + 4); ++x)
                img.at(x, y) = {255, 240, static_cast<uint8_t>(200 + i),
                                static_cast<uint8_t>(255 - 20 * std::abs(x - cx))};
    }
    return img;
}

class SoftwareScale : public ::testing::Test {
protected:
    static constexpr int kW = 300, kH = 400;
    SdlOffscreenTarget target{kW, kH};

    void SetUp() override { ASSERT_TRUE(target.ok()); }

    static DrawList::Command Quad(const Texture* t, float dx, float dy, float dw, float dh,
                                  Rgba8 color = {}) {
        DrawList::Command c;
        c.texture = t;
        c.sw = static_cast<float>(t->width());
        c.sh = static_cast<float>(t->height());
        c.dx = dx;
        c.dy = dy;
        c.dw = dw;
        c.dh = dh;
        c.color = color;
        return c;
    }
    PixelImage Draw(std::vector<DrawList::Command> commands) {
        DrawList list;
        list.clearColor = {10, 20, 40, 255};
        list.commands = std::move(commands);
        target.device().Draw(list);
        return *target.ReadPixels();
    }
};

// Scaled by the software path's own filter (copies, on-the-spot drawing) a sprite shows exactly the
// pixels SDL's linear stretch gives when SDL draws it itself.
TEST_F(SoftwareScale, OurScalingIsSdlsLinearStretch) {
    auto tex = target.device().CreateTexture(NoiseImage(64, 48, 7));
    struct Case {
        const char* name;
        float sx, sy, sw, sh, w, h;
    } cases[] = {
        {"twice", 0, 0, 64, 48, 128, 96},
        {"zoomed out to 0.79", 0, 0, 64, 48, 51, 38},
        {"a part, odd sizes", 5, 3, 37, 29, 83, 17},
        {"much smaller", 0, 0, 64, 48, 7, 5},
        {"two pixels wide", 10, 10, 2, 20, 9, 40},
    };
    for (const Case& c : cases) {
        auto cmd = Quad(tex.get(), 10, 20, c.w, c.h);
        cmd.sx = c.sx;
        cmd.sy = c.sy;
        cmd.sw = c.sw;
        cmd.sh = c.sh;
        target.device().UseSpriteCopies(false);
        const PixelImage sdl = Draw({cmd});
        target.device().UseSpriteCopies(true);
        const auto copied = sdltest::Compare(Draw({cmd}), sdl, sdltest::kSdlRounding);
        EXPECT_EQ(copied.beyond, 0) << c.name << ", from a copy: " << copied.Describe();
        cmd.dw += 3;  // changed since the last frame: drawn on the spot
        const PixelImage sdl2 = [&] {
            target.device().UseSpriteCopies(false);
            PixelImage out = Draw({cmd});
            target.device().UseSpriteCopies(true);
            return out;
        }();
        Draw({Quad(tex.get(), 10, 20, c.w, c.h)});
        const auto direct = sdltest::Compare(Draw({cmd}), sdl2, sdltest::kSdlRounding);
        EXPECT_EQ(direct.beyond, 0) << c.name << ", on the spot: " << direct.Describe();
    }
}

TEST_F(SoftwareScale, TexturesAreReadInTheRenderersOwnPixels) {
    SdlRenderDevice& device = target.device();
    EXPECT_TRUE(device.readsPixelsInPlace());
    PixelImage img(5, 3);
    img.at(4, 2) = {1, 2, 3, 4};
    img.at(0, 0) = {200, 100, 50, 255};
    auto tex = device.CreateTexture(img);
    const auto* t = static_cast<const SdlTexture*>(tex.get());
    ASSERT_TRUE(t && t->pixels());
    EXPECT_EQ(t->pixels()[0], 0xffc86432u);
    EXPECT_EQ(t->pixels()[2 * t->pitch() + 4], 0x04010203u);
}

TEST_F(SoftwareScale, CopyBudgetFollowsTheScreen) {
    SdlRenderDevice& device = target.device();
    device.SetViewport(0, 0, 1080, 2340);
    EXPECT_EQ(device.spriteCopyBudget(), 1080u * 2340 * 5 / 2);
    device.SetViewport(0, 0, 540, 960);
    EXPECT_EQ(device.spriteCopyBudget(), 540u * 960 * 5 / 2);
    device.SetViewport(0, 0, 100, 100);
    EXPECT_EQ(device.spriteCopyBudget(), size_t{1} << 20) << "never less than a megapixel";
}

// A sprite growing every frame is scaled on the spot, not copied anew each frame; each frame looks as it
// would drawn from a copy of that size, and once it holds still it is copied again.
TEST_F(SoftwareScale, ChangingSizeIsDrawnOnTheSpotAsItsCopyWouldBe) {
    SdlRenderDevice& device = target.device();
    auto tex = device.CreateTexture(Stars(300, 240));  // large: the 1:1 draw is noted as a use
    const Texture* t = tex.get();
    struct Step {
        float w;
        Rgba8 tint;
    } steps[] = {{300, {}}, {315, {}}, {330, {}}, {345, {255, 200, 100, 255}}, {345, {255, 200, 100, 255}}};
    const size_t copiesBefore = device.spriteCopies();
    for (size_t i = 0; i < std::size(steps); ++i) {
        const auto cmd = Quad(t, 20, 30, steps[i].w, steps[i].w * 0.8f, steps[i].tint);
        const PixelImage onTheSpot = Draw({cmd});
        EXPECT_EQ(device.spriteCopies(), copiesBefore) << "step " << i << " makes no copy";
        // The same quad drawn from a copy: a fresh device-state of one still frame.
        SdlOffscreenTarget other{kW, kH};
        auto tex2 = other.device().CreateTexture(Stars(300, 240));
        DrawList list;
        list.clearColor = {10, 20, 40, 255};
        list.commands = {Quad(tex2.get(), 20, 30, steps[i].w, steps[i].w * 0.8f, steps[i].tint)};
        other.device().Draw(list);
        const PixelImage copied = *other.ReadPixels();
        EXPECT_EQ(onTheSpot.pixels(), copied.pixels()) << "step " << i;
    }
    // Held still for a few frames (the last step was the first of them), it is copied again.
    const auto last = Quad(t, 20, 30, 345, 345 * 0.8f, {255, 200, 100, 255});
    for (uint64_t i = 2; i < SdlSpriteCopies::kSettleFrames; ++i) Draw({last});
    EXPECT_EQ(device.spriteCopies(), copiesBefore) << "still settling";
    Draw({last});
    EXPECT_EQ(device.spriteCopies(), copiesBefore + 1) << "held still: copied again";
}

// What the software device draws depends only on the frame: a sprite that changed since the last frame
// (scaled on the spot, or turned for that frame only), one held still (drawn from its copy) and one seen
// for the first time (copied now) look the same to the pixel. A recording that checks the pixels of only
// some frames then replays alike whichever frames its replay draws.
TEST_F(SoftwareScale, AFrameLooksTheSameWhateverWasDrawnBefore) {
    const PixelImage atlas = NoiseImage(160, 120, 21);
    struct Sprite {
        float sx, sy, sw, sh, dx, dy, dw, dh, angle;
        bool flipX, flipY;
        Rgba8 color;
    };
    const Sprite sprites[] = {
        {0, 0, 60, 40, 10.4f, 12.6f, 131.3f, 87.2f, 0, false, false, {}},              // grown
        {60, 0, 50, 50, 150, 20, 31.7f, 30.2f, 0, true, false, {255, 180, 90, 255}},   // shrunk, tinted
        {110, 0, 50, 60, -20.5f, 150, 70, 75, 0, false, true, {255, 255, 255, 140}},   // faded, off the edge
        {0, 40, 40, 30, 120, 140, 40, 30, 8, false, false, {}},                        // a turned badge
        {40, 40, 40, 40, 60, 250, 96, 96, -37.5f, true, false, {200, 255, 120, 255}},  // turned, scaled
        {80, 60, 60, 60, 200, 280, 60, 60, 250, false, false, {255, 255, 255, 200}},   // a spinner, faded
    };
    // The frame, its sprites drawn at a step of their own change (0: as they are).
    auto frame = [&](const Texture* t, float step) {
        std::vector<DrawList::Command> commands;
        for (const Sprite& p : sprites) {
            DrawList::Command c = Quad(t, p.dx, p.dy, p.dw + 6 * step, p.dh + 4 * step, p.color);
            c.sx = p.sx;
            c.sy = p.sy;
            c.sw = p.sw;
            c.sh = p.sh;
            c.angle = p.angle + 15 * step;
            c.flipX = p.flipX;
            c.flipY = p.flipY;
            commands.push_back(c);
        }
        return commands;
    };
    // Seen for the first time, on a device of its own: each sprite copied as it first shows.
    SdlOffscreenTarget fresh{kW, kH};
    auto freshTex = fresh.device().CreateTexture(atlas);
    DrawList list;
    list.clearColor = {10, 20, 40, 255};
    list.commands = frame(freshTex.get(), 2);
    fresh.device().Draw(list);
    const PixelImage first = *fresh.ReadPixels();
    EXPECT_EQ(fresh.device().spriteCopies(), std::size(sprites));

    SdlRenderDevice& device = target.device();
    auto tex = device.CreateTexture(atlas);
    Draw(frame(tex.get(), 1));
    const PixelImage changing = Draw(frame(tex.get(), 2));  // every one changed since the frame before
    EXPECT_EQ(device.spriteCopies(), std::size(sprites)) << "only the frame before's are copies";
    for (uint64_t i = 0; i < SdlSpriteCopies::kSettleFrames; ++i) Draw(frame(tex.get(), 2));
    const PixelImage still = Draw(frame(tex.get(), 2));  // held still: from copies again
    EXPECT_EQ(device.spriteCopies(), 2 * std::size(sprites));
    const auto whileChanging = sdltest::Compare(changing, first, 0),
               heldStill = sdltest::Compare(still, first, 0);
    EXPECT_EQ(whileChanging.beyond, 0) << "changing against first seen: " << whileChanging.Describe();
    EXPECT_EQ(heldStill.beyond, 0) << "held still against first seen: " << heldStill.Describe();
}

TEST_F(SoftwareScale, OnTheSpotDrawingKeepsToTheScreenAndTheClip) {
    SdlRenderDevice& device = target.device();
    auto tex = device.CreateTexture(Stars(200, 200));
    const Texture* t = tex.get();
    auto frame = [&](float w, int clip) {
        DrawList list;
        list.clearColor = {10, 20, 40, 255};
        auto cmd = Quad(t, -50, 250, w, w);  // partly off the left and the bottom
        cmd.clip = clip;
        list.commands = {cmd};
        list.clips = {{0, 300, 120, 60}};
        device.Draw(list);
        return *target.ReadPixels();
    };
    frame(300, -1);
    const PixelImage moving = frame(310, -1);
    const PixelImage clipped = frame(320, 0);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool inside = x < 120 && y >= 300 && y < 360;
            if (!inside) {
                ASSERT_EQ(clipped.at(x, y), (Rgba8{10, 20, 40, 255})) << x << "," << y;
            }
        }
    EXPECT_NE(moving.pixels(), clipped.pixels());
}

// A copy of a layer of stars keeps only its tiles that show, and draws as SDL draws the picture scaled.
TEST_F(SoftwareScale, AMostlyBlankLargeCopyKeepsOnlyItsTilesThatShow) {
    SdlRenderDevice& device = target.device();
    auto tex = device.CreateTexture(Stars(300, 400));
    ASSERT_GT(static_cast<const SdlTexture*>(tex.get())->Tiles().blankShare(), 0.5f);
    for (float left : {10.f, -37.f}) {  // the second partly off screen
        const auto cmd = Quad(tex.get(), left, -20, 280, 373);
        const PixelImage ours = Draw({cmd});
        ASSERT_EQ(device.spriteCopies(), 1u);
        EXPECT_LT(device.spriteCopyPixels(), 280u * 373 / 2);
        device.UseSpriteCopies(false);
        const PixelImage sdl = Draw({cmd});
        device.UseSpriteCopies(true);
        int worst = 0;
        for (size_t i = 0; i < ours.pixels().size(); ++i) {
            const Rgba8 a = ours.pixels()[i], b = sdl.pixels()[i];
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
        EXPECT_LE(worst, 2) << left;
    }
}

TEST_F(SoftwareScale, BlankTilesOfLargePicturesAreSkippedWithoutChangingAPixel) {
    SdlRenderDevice& device = target.device();
    auto tex = device.CreateTexture(Stars(300, 400));
    const Texture* t = tex.get();
    ASSERT_GT(static_cast<const SdlTexture*>(t)->Tiles().blankShare(), 0.5f);
    // Drawn 1:1 (by runs of tiles), then scaled (on the spot, by runs): each against SDL drawing the
    // picture whole without the software path's help.
    for (float scale : {1.f, 0.8f}) {
        const auto cmd = Quad(t, 0, 0, 300 * scale, 400 * scale);
        Draw({Quad(t, 0, 0, 300 * scale * 1.1f, 400 * scale * 1.1f)});  // a size before: this one changes
        const PixelImage fast = Draw({cmd});
        device.UseSpriteCopies(false);
        const PixelImage plain = Draw({cmd});
        device.UseSpriteCopies(true);
        int worst = 0;
        for (size_t i = 0; i < fast.pixels().size(); ++i) {
            const Rgba8 a = fast.pixels()[i], b = plain.pixels()[i];
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
        EXPECT_LE(worst, 2) << "scale " << scale;
    }
}

}  // namespace
