#include "engine/render/TextRasterizer.h"

#include "engine/render/TextLayout.h"
#include "engine/render/Utf8.h"

namespace engine {

float EstimatingTextRasterizer::Advance(const std::string&, int pixelSize, std::string_view utf8) {
    float w = 0;
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = Utf8::Next(utf8, pos);
        w += (cp >= 0x1100 || (cp >= 0x2000 && cp < 0x3000)) ? 1.f : 0.5f;
    }
    return w * static_cast<float>(pixelSize);
}

float EstimatingTextRasterizer::LineHeight(const std::string&, int pixelSize) {
    return static_cast<float>(pixelSize) * 1.2f;
}

// A blank image of the right size: only asked for by a device that keeps pixels.
PixelImage EstimatingTextRasterizer::Render(const TextLayout& layout, const std::string&, int, Rgba8) {
    return PixelImage(static_cast<int>(layout.width), static_cast<int>(layout.height));
}

}  // namespace engine
