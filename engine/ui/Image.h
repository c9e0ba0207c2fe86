#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class SpriteAtlas;

// A sprite filling its element, tinted by its colour. Sliced images keep their nine-slice borders at
// their own size and stretch the middle (borders come from the sprite or are set here); borders that
// leave the sprite no middle (24 + 24 on a 48-pixel side) shrink until a texel is left. Filled images
// show fillAmount of themselves as a pie from twelve o'clock, clockwise (a countdown ring). Without a
// sprite it is a plain coloured rectangle.
class Image : public Cloneable<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Filled };

    const SpriteRef& sprite() const { return sprite_; }
    void setSprite(SpriteRef s) { sprite_ = std::move(s); }
    // Sprite by name from an atlas; a missing name leaves the image without a sprite (and logs once).
    void SetSprite(const std::shared_ptr<SpriteAtlas>& atlas, std::string_view name);

    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    float fillAmount = 1;  // Filled: 0 shows nothing, 1 the whole image
    // Left, bottom, right, top in sprite pixels; all zero: the sprite's own borders.
    std::array<float, 4> border{};

    // Makes the element's size the sprite's own size.
    void SetNativeSize();
    float preferredWidth() const override;
    float preferredHeight(float forWidth) const override;

    void EmitGraphic(UIRenderContext& ctx, const RectTransform& rect) override;

private:
    void EmitPie(UIRenderContext& ctx, const Texture* texture, Rect source, Rect dst, Color color) const;

    SpriteRef sprite_;
};

}  // namespace engine
