/*
 * Draws one sprite at its object's position, rotation and scale, and reports the size it covers in
 * the world. Without a sprite the size is zero and nothing is drawn.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/WorldRenderContext.h"

namespace engine {

Vector2 SpriteRenderer::worldSize() const {
    if (!sprite_) return {};
    const Vector3 s = transform().lossyScale();
    const float ppu = sprite_->pixelsPerUnit > 0 ? sprite_->pixelsPerUnit : 100.f;
    // 200 pixels at 100 per unit and scale -2 give 4 units; mirroring does not make the size
    // negative.
    return {sprite_->size.x / ppu * std::fabs(s.x), sprite_->size.y / ppu * std::fabs(s.y)};
}

void SpriteRenderer::Emit(WorldRenderContext& ctx) {
    if (!sprite_) return;
    const Transform& t = transform();
    const Vector3 s = t.lossyScale();
    ctx.SpriteQuad(*sprite_, t.position(), t.rotationZ(), {s.x, s.y}, color_, flipX_, flipY_);
}

}  // namespace engine
