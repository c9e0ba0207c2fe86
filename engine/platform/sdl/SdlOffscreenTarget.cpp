/*
 * Builds a surface, a software renderer on it and the graphics on that, stopping at the first
 * failure with the later members still null.
 */
#include "engine/platform/sdl/SdlOffscreenTarget.h"

#include <SDL.h>

#include "engine/core/Debug.h"
#include "engine/platform/sdl/SdlGraphics.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/render/Graphics.h"

namespace engine {

SdlOffscreenTarget::SdlOffscreenTarget(int width, int height) {
    // The same layout as a window's surface and the device's textures, so blits take SDL's fast paths.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface_) {
        Debug::LogError(std::string("[render] cannot make an offscreen surface: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Debug::LogError(std::string("[render] no software renderer: ") + SDL_GetError());
        return;
    }
    graphics_ = std::make_unique<SdlGraphics>(renderer_, surface_);
}

SdlOffscreenTarget::~SdlOffscreenTarget() {
    // Reverse order of construction: the graphics use the renderer, and the renderer draws into
    // the surface.
    graphics_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::optional<PixelImage> SdlOffscreenTarget::ReadPixels() const {
    // No graphics means construction stopped early, so there is no frame to read.
    if (!graphics_) return std::nullopt;
    return graphics_->device().ReadPixels();
}

}  // namespace engine
