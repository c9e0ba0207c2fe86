#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

struct SDL_Texture;

namespace engine {

class SdlRenderDevice;

// The part of a picture that shows: the bounding box of its pixels that are not fully transparent, in
// the picture's own pixels (w or h 0: nothing shows), and whether every pixel in that box is opaque.
struct PixelRegion {
    int x = 0, y = 0, w = 0, h = 0;
    bool opaque = false;

    bool empty() const { return w <= 0 || h <= 0; }
    // Of the w × h rectangle at (x, y) of `argb` (ARGB8888, `pitch` pixels a row).
    static PixelRegion Measure(const uint32_t* argb, int pitch, int x, int y, int w, int h);
};

// A texture made by an SdlRenderDevice. For the software renderer it also keeps its pixels, from which
// the device makes scaled and turned copies and finds the blank borders it need not draw.
class SdlTexture : public Texture {
public:
    SdlTexture(SdlRenderDevice* owner, SDL_Texture* tex, int w, int h, std::vector<uint32_t> pixels);
    ~SdlTexture() override;

    SDL_Texture* get() const { return owner_ ? tex_ : nullptr; }
    // Frees the SDL texture now (the device is going); the object stays and draws nothing.
    void Orphan();

    // ARGB8888, row after row; empty unless the device draws in software.
    const std::vector<uint32_t>& pixels() const { return pixels_; }
    // What shows of the part at (x, y, w, h), remembered per part (atlas sprites are drawn again and
    // again). Needs pixels(); the part must lie inside the texture.
    const PixelRegion& Region(int x, int y, int w, int h) const;

private:
    SdlRenderDevice* owner_;
    SDL_Texture* tex_;
    std::vector<uint32_t> pixels_;
    mutable std::unordered_map<uint64_t, PixelRegion> regions_;
};

}  // namespace engine
