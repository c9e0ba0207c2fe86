#pragma once
// Comparing frames channel by channel, and what may be compared exactly with SDL's own drawing.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/PixelImage.h"

namespace sdltest {

// SDL's software blitters and its linear stretch take paths of their own per CPU. On x86 (its MMX and
// SSE2 paths) they round as the software path's own blitters do, so frames match bit for bit; elsewhere
// (ARM: SDL's plain C and NEON paths) SDL rounds otherwise, while ours give the same pixels on every
// CPU. There frames drawn by SDL are compared within a few levels.
#if defined(__x86_64__) || defined(__i386__)
inline constexpr int kSdlRounding = 0;
#else
inline constexpr int kSdlRounding = 2;
#endif

// A w × h picture of ARGB8888 pixels, row by row (as the software path keeps them).
inline engine::PixelImage FromArgb(const std::vector<uint32_t>& argb, int w, int h) {
    engine::PixelImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = argb[static_cast<size_t>(y * w + x)];
            img.at(x, y) = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                            static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 24)};
        }
    return img;
}

struct PixelDifference {
    int largest = 0;     // the largest difference of a colour channel, 0..255
    long beyond = 0;     // pixels with a channel more than the tolerance apart
    int x = -1, y = -1;  // the first of them
    bool sizes = true;   // false: the images differ in size (nothing else is measured)
    std::string Describe() const {
        if (!sizes) return "the images differ in size";
        return "largest difference " + std::to_string(largest) + ", " + std::to_string(beyond) +
               " pixels beyond the tolerance" +
               (x >= 0 ? ", the first at " + std::to_string(x) + "," + std::to_string(y) : std::string());
    }
};

// Red, green and blue (the frame has no transparency) of the pixels at the same places.
inline PixelDifference Compare(const engine::PixelImage& a, const engine::PixelImage& b, int tolerance) {
    PixelDifference d;
    if (a.width() != b.width() || a.height() != b.height()) {
        d.sizes = false;
        return d;
    }
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const auto p = a.at(x, y), q = b.at(x, y);
            const int diff = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            d.largest = std::max(d.largest, diff);
            if (diff > tolerance) {
                if (d.beyond++ == 0) {
                    d.x = x;
                    d.y = y;
                }
            }
        }
    return d;
}

}  // namespace sdltest
