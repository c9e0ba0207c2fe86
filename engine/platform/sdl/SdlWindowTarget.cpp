/*
 * Sets up a hidden SDL window with a renderer picked by name and wraps it in an SdlGraphics whose
 * device does the drawing. The constructor stops at the first step that fails, leaving the reason
 * in error_ and graphics_ null. After that Present does nothing and ReadPixels gives no image, but
 * device() needs ok() to be true.
 */
#include "engine/platform/sdl/SdlWindowTarget.h"

#include <SDL.h>

#include "engine/platform/sdl/SdlGraphics.h"
#include "engine/platform/sdl/SdlRenderDevice.h"

namespace engine {

SdlWindowTarget::SdlWindowTarget(int width, int height, const std::string& driver) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("no video: ") + SDL_GetError();
        return;
    }
    video_ = true;
    int index = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && driver == info.name) index = i;
    }
    // SDL takes index -1 as leave to pick a renderer itself, so an unknown name must stop here.
    if (index < 0) {
        error_ = "SDL has no " + driver + " renderer";
        return;
    }
    window_ = SDL_CreateWindow("skorbit", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                               SDL_WINDOW_HIDDEN);
    if (!window_) {
        error_ = std::string("no window: ") + SDL_GetError();
        return;
    }
    renderer_ = SDL_CreateRenderer(window_, index, 0);
    if (!renderer_) {
        error_ = "no " + driver + " renderer: " + SDL_GetError();
        return;
    }
    graphics_ = std::make_unique<SdlGraphics>(renderer_);
}

SdlWindowTarget::~SdlWindowTarget() {
    // Reverse order of creation: the graphics use the renderer, which belongs to the window.
    graphics_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SdlRenderDevice& SdlWindowTarget::device() {
    return graphics_->device();
}

std::optional<PixelImage> SdlWindowTarget::ReadPixels() const {
    if (!graphics_) return std::nullopt;
    return graphics_->device().ReadPixels();
}

void SdlWindowTarget::Present() {
    if (graphics_) graphics_->device().Present();
}

}  // namespace engine
