#pragma once

#include <string>
#include <string_view>

#include "engine/render/PixelImage.h"
#include "engine/render/Rgba8.h"

namespace engine {

class TextLayout;

// Measures and draws text for the layout code. The SDL backend implements it with SDL_ttf; the
// default one (headless) estimates widths so layouts stay meaningful and draws nothing.
// `font` is a font name as given to a Text ("" is the default font).
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;

    virtual float Advance(const std::string& font, int pixelSize, std::string_view utf8) = 0;
    virtual float LineHeight(const std::string& font, int pixelSize) = 0;
    // Draws `layout` into an image of the layout's size. Runs without a colour of their own use
    // `baseColor`.
    virtual PixelImage Render(const TextLayout& layout, const std::string& font, int pixelSize,
                              Rgba8 baseColor) = 0;
};

// Estimates: half an em for narrow characters, a full em for wide ones (Hangul, CJK, symbols); draws
// blank images.
class EstimatingTextRasterizer : public TextRasterizer {
public:
    float Advance(const std::string& font, int pixelSize, std::string_view utf8) override;
    float LineHeight(const std::string& font, int pixelSize) override;
    PixelImage Render(const TextLayout& layout, const std::string& font, int pixelSize,
                      Rgba8 baseColor) override;
};

}  // namespace engine
