/*
 * Clips, copies and blends rectangles of pixels in memory. Sources may hang over the edges of the
 * target in Blit and BlendOver, which work on the overlap.
 */
#include "engine/render/PixelImage.h"

#include <algorithm>

namespace engine {

// Negative sizes become 0, giving an empty image.
PixelImage::PixelImage(int width, int height, Rgba8 fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

void PixelImage::Blit(const PixelImage& src, int x, int y) {
    // With x = -3 copying starts at target column 0 and source column 3.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + src.width()), y1 = std::min(height_, y + src.height());
    for (int py = y0; py < y1; ++py) std::copy_n(&src.at(x0 - x, py - y), std::max(0, x1 - x0), &at(x0, py));
}

void PixelImage::BlendOver(const PixelImage& src, int x, int y) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + src.width()), y1 = std::min(height_, y + src.height());
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            const Rgba8 s = src.at(px - x, py - y);
            if (s.a == 0) continue;
            Rgba8& d = at(px, py);
            // A clear target pixel has no visible colour to mix in, so the source replaces it.
            if (s.a == 255 || d.a == 0) {
                d = s;
                continue;
            }
            const float sa = s.a / 255.f, da = d.a / 255.f;
            // Colours are weighted by alpha and divided by the result's alpha to stay straight:
            // white at alpha 128 over opaque black gives grey 128, opaque.
            const float oa = sa + da * (1 - sa);
            auto mix = [&](uint8_t sc, uint8_t dc) {
                return static_cast<uint8_t>((sc * sa + dc * da * (1 - sa)) / oa + 0.5f);
            };
            d = {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), static_cast<uint8_t>(oa * 255.f + 0.5f)};
        }
    }
}

void PixelImage::ExtrudeEdges(int x, int y, int w, int h, int pad) {
    if (w <= 0 || h <= 0) return;
    for (int py = y - pad; py < y + h + pad; ++py) {
        if (py < 0 || py >= height_) continue;
        // Clamped reads land inside the rectangle, which is never written, so the order of the
        // writes does not matter; corners repeat the corner pixel.
        const int sy = std::clamp(py, y, y + h - 1);
        for (int px = x - pad; px < x + w + pad; ++px) {
            if (px < 0 || px >= width_) continue;
            if (px >= x && px < x + w && py >= y && py < y + h) continue;
            at(px, py) = at(std::clamp(px, x, x + w - 1), sy);
        }
    }
}

}  // namespace engine
