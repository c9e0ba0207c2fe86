#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/Rgba8.h"

namespace engine {

// A CPU-side RGBA image (straight alpha, rows top to bottom), the common currency between the
// rasterisers (SVG, text) and the render device that turns it into a texture.
class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int width, int height, Rgba8 fill = {0, 0, 0, 0});
    PixelImage(const PixelImage&) = default;
    PixelImage& operator=(const PixelImage&) = default;
    // A picture moved away leaves an empty one, not its size without its pixels.
    PixelImage(PixelImage&& o) noexcept
        : width_(std::exchange(o.width_, 0)),
          height_(std::exchange(o.height_, 0)),
          pixels_(std::move(o.pixels_)) {}
    PixelImage& operator=(PixelImage&& o) noexcept {
        width_ = std::exchange(o.width_, 0);
        height_ = std::exchange(o.height_, 0);
        pixels_ = std::move(o.pixels_);
        return *this;
    }

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    Rgba8& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Rgba8& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const std::vector<Rgba8>& pixels() const { return pixels_; }
    std::vector<Rgba8>& pixels() { return pixels_; }

    // Copies `src` with its top-left at (x, y); parts outside this image are skipped.
    void Blit(const PixelImage& src, int x, int y);
    // Composites `src` over this image ("over" with straight alpha), for glyph runs that may touch.
    void BlendOver(const PixelImage& src, int x, int y);
    // Repeats the outermost pixels of the rectangle outward by `pad`, so filtering at a sprite's edge
    // does not pick up its neighbour in the atlas.
    void ExtrudeEdges(int x, int y, int w, int h, int pad);

private:
    int width_ = 0, height_ = 0;
    std::vector<Rgba8> pixels_;
};

}  // namespace engine
