#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/sdl/PixelBlend.h"

namespace engine {

class SdlTexture;

// For the software renderer: draws a sprite scaled on the spot, for sprites whose size changes every
// frame (a zoom) and so gain nothing from a kept copy. Only what shows is scaled: the part inside the
// clip, and of a large, mostly see-through picture only the runs of tiles that are not blank. The
// pixels go through a scratch of a few rows into the frame. Matches a kept copy pixel for pixel, so a
// sprite that comes to rest does not jump when it is drawn from a copy again.
class ScaledDraw {
public:
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    struct Quad {
        const SdlTexture* source = nullptr;
        Rect part;  // of the source
        Rect dst;   // on screen, before clipping
        bool flipX = false, flipY = false;
        uint32_t tint = 0xffffff;  // 0xRRGGBB
        uint8_t alpha = 255;
    };

    // Draws inside `clip` (in the frame's pixels, which start at the screen's top left and reach at least
    // as far as the clip). The source needs pixels.
    void Draw(const Quad& quad, Rect clip, PixelBlend::Frame frame);
    // Pixels scaled by the last Draw (what was not skipped), for tests and benchmarks.
    long long scaledPixels() const { return scaled_; }

private:
    // Scales the window (in the scaled picture's pixels) and draws it at dst's origin + window.
    void DrawWindow(const Quad& q, Rect window, bool opaque, PixelBlend::Frame frame);

    std::vector<uint32_t> scratch_;
    long long scaled_ = 0;
};

}  // namespace engine
