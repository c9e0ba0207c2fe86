/*
 * Measures which pixels of an ARGB picture show, and ties the life of an SDL texture to its render
 * device. A texture enters its device's live set when built and tells the device when it is
 * destroyed; if the device goes first, Orphan leaves owner_ null as the mark of that. Region and
 * Tiles scan pixels_ on first request and keep the result until Replace swaps the pixels.
 */
#include "engine/platform/sdl/SdlTexture.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>

#include "engine/platform/sdl/SdlRenderDevice.h"

namespace engine {

PixelRegion PixelRegion::Measure(const uint32_t* argb, int pitch, int x, int y, int w, int h) {
    auto row = [&](int j) { return argb + static_cast<ptrdiff_t>(y + j) * pitch + x; };
    // Blank margins are searched from each side, so a dense picture costs little to measure.
    int x0 = w, x1 = -1, y0 = -1, y1 = -1;
    for (int j = 0; j < h; ++j) {
        const uint32_t* r = row(j);
        int l = 0;
        while (l < w && (r[l] >> 24) == 0) ++l;
        if (l == w) continue;
        // The row has a visible pixel at l, so this search stops there at the latest and needs no
        // bounds check.
        int e = w - 1;
        while ((r[e] >> 24) == 0) --e;
        x0 = std::min(x0, l);
        x1 = std::max(x1, e);
        if (y0 < 0) y0 = j;
        y1 = j;
    }
    PixelRegion out;
    if (y0 < 0) return out;
    out.x = x + x0;
    out.y = y + y0;
    // Both ends are inclusive: columns 2 to 5 give a width of 4.
    out.w = x1 - x0 + 1;
    out.h = y1 - y0 + 1;
    out.opaque = true;
    for (int j = y0; j <= y1 && out.opaque; ++j) {
        const uint32_t* r = row(j);
        for (int i = x0; i <= x1; ++i)
            if ((r[i] >> 24) != 255) {
                out.opaque = false;
                break;
            }
    }
    return out;
}

// Moving `own` keeps its buffer in place, so `pixels` may point into it.
SdlTexture::SdlTexture(SdlRenderDevice* owner, SDL_Texture* tex, int w, int h, const uint32_t* pixels,
                       int pitch, std::vector<uint32_t> own)
    : Texture(w, h), owner_(owner), tex_(tex), pixels_(pixels), pitch_(pitch), own_(std::move(own)) {
    owner_->live_.insert(this);
}

SdlTexture::~SdlTexture() {
    // An orphaned texture has no device to tell, and its SDL texture is already freed.
    if (owner_) {
        owner_->Forget(this);
        SDL_DestroyTexture(tex_);
    }
}

void SdlTexture::Orphan() {
    SDL_DestroyTexture(tex_);
    tex_ = nullptr;
    owner_ = nullptr;
    pixels_ = nullptr;
}

void SdlTexture::Replace(SDL_Texture* tex, const uint32_t* pixels, int pitch, std::vector<uint32_t> own) {
    if (tex_) SDL_DestroyTexture(tex_);
    tex_ = tex;
    pixels_ = pixels;
    pitch_ = pitch;
    own_ = std::move(own);
    regions_.clear();
    tiles_.reset();
}

void SdlTexture::FillWith(uint32_t argb) {
    if (!get()) return;
    const std::vector<uint32_t> colour(static_cast<size_t>(width()) * static_cast<size_t>(height()), argb);
    SDL_UpdateTexture(tex_, nullptr, colour.data(), width() * 4);
}

const PixelRegion& SdlTexture::Region(int x, int y, int w, int h) const {
    // Four 16-bit fields: part (1, 2, 3, 4) becomes 0x0001000200030004. Values must fit 16 bits to
    // stay distinct.
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint16_t>(x)) << 48) |
                         (static_cast<uint64_t>(static_cast<uint16_t>(y)) << 32) |
                         (static_cast<uint64_t>(static_cast<uint16_t>(w)) << 16) | static_cast<uint16_t>(h);
    if (auto it = regions_.find(key); it != regions_.end()) return it->second;
    return regions_[key] = PixelRegion::Measure(pixels_, pitch_, x, y, w, h);
}

const PixelTiles& SdlTexture::Tiles() const {
    if (!tiles_)
        tiles_ = std::make_unique<PixelTiles>(PixelTiles::Measure(pixels_, pitch_, width(), height()));
    return *tiles_;
}

}  // namespace engine
