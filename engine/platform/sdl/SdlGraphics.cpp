/*
 * Creates the SDL render device and the text and SVG rasterizers, installs them in Graphics, and
 * takes them out again when destroyed.
 */
#include "engine/platform/sdl/SdlGraphics.h"

#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/platform/sdl/SdlSvgRasterizer.h"
#include "engine/platform/sdl/SdlTextRasterizer.h"
#include "engine/render/Graphics.h"

namespace engine {

SdlGraphics::SdlGraphics(SDL_Renderer* renderer, SDL_Surface* surface)
    : device_(std::make_unique<SdlRenderDevice>(renderer, surface)),
      text_(std::make_unique<SdlTextRasterizer>()),
      svg_(std::make_shared<SdlSvgRasterizer>()) {
    // Graphics gets plain pointers to the device and text rasterizer, which this object owns, so
    // the destructor must unhook them before it frees them.
    Graphics::SetDevice(device_.get());
    Graphics::SetTextRasterizer(text_.get());
    Graphics::SetSvgRasterizer(svg_);
}

SdlGraphics::~SdlGraphics() {
    // Another stack may have been installed since; only take out what is still ours.
    if (Graphics::svg() == svg_) Graphics::SetSvgRasterizer(nullptr);
    if (&Graphics::text() == text_.get()) Graphics::SetTextRasterizer(nullptr);
    if (&Graphics::device() == device_.get()) Graphics::SetDevice(nullptr);
    device_.reset();
    text_.reset();
    svg_.reset();
}

}  // namespace engine
