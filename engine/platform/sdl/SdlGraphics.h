#pragma once

#include <memory>

struct SDL_Renderer;

namespace engine {

class SdlRenderDevice;
class SdlTextRasterizer;
class SdlSvgRasterizer;

// The SDL drawing stack for one renderer: the render device and the text and SVG rasterisers,
// installed as the engine's graphics while this lives and taken out again when it goes. The renderer
// itself stays its owner's and must outlive this.
class SdlGraphics {
public:
    explicit SdlGraphics(SDL_Renderer* renderer);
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
