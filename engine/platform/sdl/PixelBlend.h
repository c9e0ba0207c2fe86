#pragma once

#include <cstdint>

namespace engine {

// Drawing into a frame of 32-bit pixels (XRGB8888, as a window's surface is) for the software renderer,
// with the arithmetic of SDL's own software blitters, so a picture drawn here shows the pixels SDL would
// have drawn, only several times faster (SSE2 where there is SSE2). Pictures are ARGB8888 with straight
// alpha; the frame's top byte means nothing (the pixels written here set it to 0xff).
class PixelBlend {
public:
    struct Frame {
        uint32_t* pixels = nullptr;
        int pitch = 0;  // pixels a row
    };

    // Rows copied as they are: an opaque picture.
    static void Copy(const uint32_t* src, int srcPitch, Frame dst, int w, int h);
    // `src` over the frame by each pixel's alpha, times `alpha` / 255 (a faded sprite). With `alpha`
    // 255 as SDL's blend of a picture with alpha; otherwise as its blend under an alpha modulation.
    // `portable` takes the plain C++ path where SSE2 would serve (for tests: both give the same pixels).
    static void Over(const uint32_t* src, int srcPitch, Frame dst, int w, int h, uint8_t alpha,
                     bool portable = false);
    // A colour (0xAARRGGBB) over the frame, as SDL blends a filled rectangle.
    static void Fill(Frame dst, int w, int h, uint32_t argb, bool portable = false);
};

}  // namespace engine
