#include "engine/platform/sdl/SdlTexture.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/sdl/SdlRenderDevice.h"

namespace engine {

PixelRegion PixelRegion::Measure(const uint32_t* argb, int pitch, int x, int y, int w, int h) {
    auto at = [&](int i, int j) {
        return argb[static_cast<size_t>(y + j) * static_cast<size_t>(pitch) + x + i] >> 24;
    };
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int j = 0; j < h; ++j) {
        int first = -1, last = -1;
        for (int i = 0; i < w; ++i) {
            if (at(i, j) == 0) continue;
            if (first < 0) first = i;
            last = i;
        }
        if (first < 0) continue;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, j);
        y1 = j;
    }
    PixelRegion r;
    if (x1 < 0) return r;
    r.x = x + x0;
    r.y = y + y0;
    r.w = x1 - x0 + 1;
    r.h = y1 - y0 + 1;
    r.opaque = true;
    for (int j = y0; j <= y1 && r.opaque; ++j)
        for (int i = x0; i <= x1; ++i)
            if (at(i, j) != 255) {
                r.opaque = false;
                break;
            }
    return r;
}

SdlTexture::SdlTexture(SdlRenderDevice* owner, SDL_Texture* tex, int w, int h, std::vector<uint32_t> pixels)
    : Texture(w, h), owner_(owner), tex_(tex), pixels_(std::move(pixels)) {
    owner_->live_.insert(this);
}

SdlTexture::~SdlTexture() {
    if (owner_) {
        owner_->Forget(this);
        SDL_DestroyTexture(tex_);
    }
}

void SdlTexture::Orphan() {
    SDL_DestroyTexture(tex_);
    tex_ = nullptr;
    owner_ = nullptr;
}

const PixelRegion& SdlTexture::Region(int x, int y, int w, int h) const {
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint16_t>(x)) << 48) |
                         (static_cast<uint64_t>(static_cast<uint16_t>(y)) << 32) |
                         (static_cast<uint64_t>(static_cast<uint16_t>(w)) << 16) | static_cast<uint16_t>(h);
    if (auto it = regions_.find(key); it != regions_.end()) return it->second;
    return regions_[key] = PixelRegion::Measure(pixels_.data(), width(), x, y, w, h);
}

}  // namespace engine
