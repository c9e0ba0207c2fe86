#pragma once

#include <cstdint>
#include <utility>

namespace engine {

// Bilinear scaling of ARGB8888 pictures for the software renderer, with the arithmetic of SDL's own
// software stretch (SDL_SoftStretchLinear: 7-bit weights, edge pixels clamped to the part), so what it
// draws matches what SDL would have drawn. Any window of the scaled picture can be made alone and comes
// out exactly as that window of the whole: a sprite partly on screen is scaled only where it shows.
class PixelScaler {
public:
    struct Part {
        const uint32_t* pixels = nullptr;  // the picture the part lies in
        int pitch = 0;                     // pixels a row
        int x = 0, y = 0, w = 0, h = 0;    // the part, inside the picture
    };
    struct Window {
        int x = 0, y = 0, w = 0, h = 0;  // inside the scaled w × h picture
    };

    // Writes the window of `part` scaled to `w` × `h` (then mirrored if asked) to `out` (`outPitch`
    // pixels a row). The window must lie inside w × h; the part must be at least 1 × 1. `portable`
    // takes the plain C++ path where SSE2 would serve (for tests: both give the same pixels).
    static void Scale(const Part& part, int w, int h, Window window, bool flipX, bool flipY, uint32_t* out,
                      int outPitch, bool portable = false);
    // The first and last source pixel (along one axis, in the part) that scaled pixel i reads when a
    // part `src` pixels long is scaled to `dst`.
    static std::pair<int, int> Reads(int i, int src, int dst);
    // Each colour channel times the tint's (0xRRGGBB), rounded down as SDL's colour mod does.
    static void Tint(uint32_t* pixels, int pitch, int w, int h, uint32_t tint, bool portable = false);
};

}  // namespace engine
