// The software path's own blitters: both their code paths give the same pixels, and drawn through the
// device they give exactly the pixels SDL's software renderer gives for the same frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PixelCompare.h"
#include "engine/platform/sdl/PixelBlend.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/platform/sdl/SdlRenderDevice.h"

using namespace engine;

namespace {

// Seeded noise; each run of four pixels is blank, opaque or mixed, so every branch of the four-pixel
// steps is taken, and the widths below leave tails of every length.
std::vector<uint32_t> Noise(int n, uint32_t seed) {
    std::vector<uint32_t> px(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const uint32_t kind = (seed >> 28) % 3, group = static_cast<uint32_t>(i / 4) % 3;
        const uint32_t a = group == 0   ? 0
                           : group == 1 ? 255
                           : kind == 0  ? 0
                           : kind == 1  ? 255
                                        : (seed >> 20) & 0xff;
        px[static_cast<size_t>(i)] = (a << 24) | ((seed >> 4) & 0xffffff);
    }
    return px;
}

// The frame's top byte means nothing: only the colour is compared.
std::vector<uint32_t> Colours(std::vector<uint32_t> px) {
    for (auto& p : px) p &= 0xffffffu;
    return px;
}

TEST(PixelBlend, ThePortablePathGivesTheSamePixels) {
    for (int w : {1, 3, 4, 7, 13, 64}) {
        const int h = 5;
        const auto src = Noise(w * h, static_cast<uint32_t>(w));
        const auto under = Noise(w * h, 99u + static_cast<uint32_t>(w));
        for (int alpha : {255, 254, 128, 1}) {
            auto fast = under, plain = under;
            PixelBlend::Over(src.data(), w, {fast.data(), w}, w, h, static_cast<uint8_t>(alpha));
            PixelBlend::Over(src.data(), w, {plain.data(), w}, w, h, static_cast<uint8_t>(alpha), true);
            EXPECT_EQ(Colours(fast), Colours(plain)) << "over, width " << w << ", alpha " << alpha;
        }
        for (uint32_t colour : {0x80ff2010u, 0x01ffffffu, 0xfe000000u, 0xff123456u}) {
            auto fast = under, plain = under;
            PixelBlend::Fill({fast.data(), w}, w, h, colour);
            PixelBlend::Fill({plain.data(), w}, w, h, colour, true);
            EXPECT_EQ(Colours(fast), Colours(plain))
                << "fill, width " << w << ", colour " << std::hex << colour;
        }
    }
}

TEST(PixelBlend, BlankLeavesTheFrameAloneAndOpaqueReplacesIt) {
    const std::vector<uint32_t> src = {0x00ffffff, 0xff102030, 0x00000000, 0xff405060, 0xff708090};
    for (bool portable : {false, true}) {
        std::vector<uint32_t> frame(5, 0xffaabbcc);
        PixelBlend::Over(src.data(), 5, {frame.data(), 5}, 5, 1, 255, portable);
        EXPECT_EQ(frame, (std::vector<uint32_t>{0xffaabbcc, 0xff102030, 0xffaabbcc, 0xff405060, 0xff708090}));
        PixelBlend::Over(src.data(), 5, {frame.data(), 5}, 5, 1, 0, portable);  // faded out: nothing
        EXPECT_EQ(frame[0], 0xffaabbccu);
    }
}

PixelImage Picture(int w, int h, uint32_t seed) {
    return sdltest::FromArgb(Noise(w * h, seed), w, h);
}

DrawList::Command Quad(const Texture* t, float dx, float dy, Rgba8 color = {}) {
    DrawList::Command c;
    c.texture = t;
    c.sw = static_cast<float>(t->width());
    c.sh = static_cast<float>(t->height());
    c.dx = dx;
    c.dy = dy;
    c.dw = c.sw;
    c.dh = c.sh;
    c.color = color;
    return c;
}

DrawList::Command Rect(float x, float y, float w, float h, Rgba8 color) {
    DrawList::Command c;
    c.dx = x;
    c.dy = y;
    c.dw = w;
    c.dh = h;
    c.color = color;
    return c;
}

// Pictures drawn 1:1 (plain, faded, an opaque one faded) and filled rectangles (see-through, solid,
// at fractions of a pixel, partly off screen, clipped), over a picture so every blend has something
// under it; with the game's area the whole output and between side bars.
TEST(PixelBlend, TheDeviceDrawsWhatSdlDraws) {
    SdlOffscreenTarget target(120, 90);
    ASSERT_TRUE(target.ok());
    SdlRenderDevice& device = target.device();
    auto under = device.CreateTexture(Picture(120, 90, 5));
    auto mixed = device.CreateTexture(Picture(37, 23, 6));
    PixelImage solid(20, 10);
    for (auto& p : solid.pixels()) p = {200, 90, 30, 255};
    auto opaque = device.CreateTexture(solid);
    DrawList list;
    list.clearColor = {10, 20, 40, 255};
    list.clips = {{30, 20, 40, 30}};
    list.commands = {Quad(under.get(), 0, 0),
                     Quad(mixed.get(), 7, 9),
                     Quad(mixed.get(), 60, 50, {255, 255, 255, 140}),
                     Quad(mixed.get(), 100, -10),
                     Quad(opaque.get(), 15, 60, {255, 255, 255, 77}),
                     Rect(20.6f, 30.4f, 50.7f, 20.2f, {0, 0, 0, 128}),
                     Rect(-5.5f, 70, 30, 40, {250, 240, 10, 255}),
                     Rect(90, 5, 0.4f, 0.4f, {255, 0, 0, 200}),
                     Rect(0, 0, 120, 90, {30, 200, 255, 1})};
    auto clipped = Rect(10, 10, 100, 70, {255, 255, 255, 100});
    clipped.clip = 0;
    list.commands.push_back(clipped);
    for (bool bars : {false, true}) {
        if (bars) device.SetViewport(10, 0, 100, 90);
        device.UseSpriteCopies(false);
        device.Draw(list);
        const PixelImage sdl = *target.ReadPixels();
        device.UseSpriteCopies(true);
        device.Draw(list);
        const PixelImage ours = *target.ReadPixels();
        const sdltest::PixelDifference d = sdltest::Compare(ours, sdl, sdltest::kSdlRounding);
        EXPECT_EQ(d.beyond, 0) << d.Describe() << (bars ? " between bars" : "");
    }
}

}  // namespace
