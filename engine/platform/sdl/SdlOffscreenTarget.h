#pragma once

#include <memory>
#include <optional>

#include "engine/platform/sdl/SdlGraphics.h"
#include "engine/render/PixelImage.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class SdlRenderDevice;

// Real drawing without a window: SDL's software renderer into a memory surface, installed as the
// graphics device while it lives. Headless runs use it for screenshots and the benchmarks for frames.
class SdlOffscreenTarget {
public:
    SdlOffscreenTarget(int width, int height);
    ~SdlOffscreenTarget();
    SdlOffscreenTarget(const SdlOffscreenTarget&) = delete;
    SdlOffscreenTarget& operator=(const SdlOffscreenTarget&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    SdlRenderDevice& device() { return graphics_->device(); }
    std::optional<PixelImage> ReadPixels() const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlGraphics> graphics_;
};

}  // namespace engine
