#pragma once

#include <memory>

#include "engine/render/DrawList.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Texture.h"

namespace engine {

// Where frames go. The SDL backend draws with SDL_Renderer; the default device (headless) keeps the
// last frame's draw list for inspection and draws nothing.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual std::shared_ptr<Texture> CreateTexture(const PixelImage& image) = 0;
    virtual void Draw(const DrawList& frame) = 0;
    // Largest texture side the device takes.
    virtual int maxTextureSize() const { return 8192; }
    // Whether textures carry pixels (false: sizes only, nothing is rasterised for it).
    virtual bool drawsPixels() const { return false; }
};

class RecordingRenderDevice : public RenderDevice {
public:
    std::shared_ptr<Texture> CreateTexture(const PixelImage& image) override {
        ++texturesCreated;
        return std::make_shared<Texture>(image.width(), image.height());
    }
    void Draw(const DrawList& frame) override {
        last = frame;
        ++frames;
    }

    DrawList last;
    int frames = 0;
    int texturesCreated = 0;
};

}  // namespace engine
