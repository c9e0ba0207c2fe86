#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/platform/sdl/PixelTiles.h"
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

// A texture made by an SdlRenderDevice. For the software renderer it also reads its pixels, from which
// the device makes scaled and turned copies and finds the blank parts it need not draw. Those pixels
// are the renderer's own (one copy in memory), unless the renderer does not keep them where a lock
// shows them; then the texture keeps a copy.
class SdlTexture : public Texture {
public:
    // `pixels` (ARGB8888, `pitch` pixels a row) stay valid while `tex` lives; `own` holds them when
    // they are a copy.
    SdlTexture(SdlRenderDevice* owner, SDL_Texture* tex, int w, int h, const uint32_t* pixels = nullptr,
               int pitch = 0, std::vector<uint32_t> own = {});
    ~SdlTexture() override;

    SDL_Texture* get() const { return owner_ ? tex_ : nullptr; }
    // Frees the SDL texture now (the device is going); the object stays and draws nothing.
    void Orphan();
    // Takes a new SDL texture of the same size in place of the old one, which is freed (the device made
    // its textures again); what was measured of the old pixels is forgotten.
    void Replace(SDL_Texture* tex, const uint32_t* pixels, int pitch, std::vector<uint32_t> own);
    // Overwrites the renderer's pixels with one colour (0xAARRGGBB), as a lost texture may show
    // anything: for tests of the device's reset.
    void FillWith(uint32_t argb);

    // Null unless the device draws in software (or once orphaned).
    const uint32_t* pixels() const { return owner_ ? pixels_ : nullptr; }
    int pitch() const { return pitch_; }
    // What shows of the part at (x, y, w, h), remembered per part (atlas sprites are drawn again and
    // again). Needs pixels(); the part must lie inside the texture.
    const PixelRegion& Region(int x, int y, int w, int h) const;
    // Its blank, mixed and opaque tiles, measured on first use. Needs pixels().
    const PixelTiles& Tiles() const;

private:
    SdlRenderDevice* owner_;
    SDL_Texture* tex_;
    const uint32_t* pixels_;
    int pitch_;
    std::vector<uint32_t> own_;
    mutable std::unordered_map<uint64_t, PixelRegion> regions_;
    mutable std::unique_ptr<PixelTiles> tiles_;
};

}  // namespace engine
