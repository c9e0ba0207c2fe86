#include "engine/platform/sdl/SdlOffscreenTarget.h"

#include <SDL.h>

#include "engine/core/Debug.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/platform/sdl/SdlSvgRasterizer.h"
#include "engine/platform/sdl/SdlTextRasterizer.h"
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
    device_ = std::make_unique<SdlRenderDevice>(renderer_);
    text_ = std::make_unique<SdlTextRasterizer>();
    svg_ = std::make_unique<SdlSvgRasterizer>();
    Graphics::SetDevice(device_.get());
    Graphics::SetTextRasterizer(text_.get());
    Graphics::SetSvgRasterizer(svg_.get());
}

SdlOffscreenTarget::~SdlOffscreenTarget() {
    if (Graphics::svg() == svg_.get()) Graphics::SetSvgRasterizer(nullptr);
    if (text_ && &Graphics::text() == text_.get()) Graphics::SetTextRasterizer(nullptr);
    if (device_ && &Graphics::device() == device_.get()) Graphics::SetDevice(nullptr);
    device_.reset();
    text_.reset();
    svg_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::optional<PixelImage> SdlOffscreenTarget::ReadPixels() const {
    if (!device_) return std::nullopt;
    return device_->ReadPixels();
}

}  // namespace engine
