#pragma once

namespace engine {

// A picture living on the render device. Made by RenderDevice::CreateTexture and shared by the sprites
// and texts that show it; the device frees it when the last holder lets go.
class Texture {
public:
    Texture(int width, int height) : width_(width), height_(height) {}
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
};

}  // namespace engine
