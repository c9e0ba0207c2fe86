#pragma once

#include <cstdint>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlTexture;

// For the software renderer: draws a sprite scaled on the spot, for sprites whose size changes every
// frame (a zoom) and so gain nothing from a kept copy. Only what shows is scaled: the part inside the
// clip, and of a large, mostly see-through picture only the runs of tiles that are not blank. The
// pixels go through a scratch texture and are blitted 1:1. Matches a kept copy pixel for pixel, so a
// sprite that comes to rest does not jump when it is drawn from a copy again.
class SdlScaledDraw {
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

    explicit SdlScaledDraw(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlScaledDraw();
    SdlScaledDraw(const SdlScaledDraw&) = delete;
    SdlScaledDraw& operator=(const SdlScaledDraw&) = delete;

    // Draws inside `clip` (screen pixels). The source needs pixels.
    void Draw(const Quad& quad, Rect clip);
    // Pixels scaled by the last Draw (what was not skipped), for tests and benchmarks.
    long long scaledPixels() const { return scaled_; }

private:
    // Scales the window (in the scaled picture's pixels) and blits it to dst's origin + window.
    void DrawWindow(const Quad& q, Rect window, bool opaque);
    bool Reserve(int w, int h);

    SDL_Renderer* renderer_;
    SDL_Texture* scratch_ = nullptr;
    int scratchW_ = 0, scratchH_ = 0;
    long long scaled_ = 0;
};

}  // namespace engine
