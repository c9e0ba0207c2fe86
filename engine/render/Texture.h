#pragma once

#include <functional>

#include "engine/render/PixelImage.h"

namespace engine {

// A picture living on the render device. Made by RenderDevice::CreateTexture and shared by the sprites
// and texts that show it; the device frees it when the last holder lets go.
//
// Its source makes the picture again: a phone's GPU loses every texture when the app goes to the
// background (the GL context goes), and the device then fills each texture anew from its source.
class Texture {
public:
    // The same pixels the texture was made with, made again (rasterised, rendered); called on the main
    // thread.
    using Source = std::function<PixelImage()>;

    Texture(int width, int height) : width_(width), height_(height) {}
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    void setSource(Source source) { source_ = std::move(source); }
    const Source& source() const { return source_; }

private:
    int width_, height_;
    Source source_;
};

}  // namespace engine
