#pragma once

#include <memory>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class SdlRenderDevice;
class SdlTextRasterizer;
class SdlSvgRasterizer;

// The SDL drawing stack for one renderer: the render device and the text and SVG rasterisers,
// installed as the engine's graphics while this lives and taken out again when it goes. The renderer
// itself stays its owner's and must outlive this. `surface`: what a software renderer made for a surface
// draws into.
class SdlGraphics {
public:
    explicit SdlGraphics(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);
    ~SdlGraphics();
    SdlGraphics(const SdlGraphics&) = delete;
    SdlGraphics& operator=(const SdlGraphics&) = delete;

    SdlRenderDevice& device() { return *device_; }
    const SdlRenderDevice& device() const { return *device_; }

private:
    std::unique_ptr<SdlRenderDevice> device_;
    std::unique_ptr<SdlTextRasterizer> text_;
    std::shared_ptr<SdlSvgRasterizer> svg_;
};

}  // namespace engine
