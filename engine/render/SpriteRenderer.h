#pragma once

#include "engine/render/ColorTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite at its object's position, rotation and scale, tinted by `color`. A sprite is
// sprite.size / pixelsPerUnit world units big at scale 1.
class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer>, public ColorTarget {
public:
    const SpriteRef& sprite() const { return sprite_; }
    void setSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
    Color color() const override { return color_; }
    void setColor(Color c) override { color_ = c; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool f) { flipY_ = f; }
    // World size at the current scale (zero without a sprite).
    Vector2 worldSize() const;

    void Emit(WorldRenderContext& ctx) override;

private:
    SpriteRef sprite_;
    Color color_ = Color::white();
    bool flipX_ = false, flipY_ = false;
};

}  // namespace engine
