/*
 * Maps world space to screen pixels for one camera and turns quads into draw commands. SpriteQuad
 * converts a sprite's pivot and scale into a centre and a signed size and passes them to Quad,
 * which culls, converts to pixels and appends to the draw list. The camera is read only in the
 * constructor, so later camera moves do not affect an existing context.
 */
#include "engine/render/WorldRenderContext.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

WorldRenderContext::WorldRenderContext(DrawList& list, const Camera& camera, int screenWidth,
                                       int screenHeight)
    : list_(list), width_(screenWidth), height_(screenHeight) {
    // orthographicSize is half the visible height: 1000 pixels and size 5 give 100 pixels per
    // unit. The lower bound avoids dividing by zero.
    ppu_ = static_cast<float>(screenHeight) / (2.f * std::max(1e-4f, camera.orthographicSize()));
    const Vector3 c = camera.transform().position();
    cx_ = c.x;
    cy_ = c.y;
}

void WorldRenderContext::Quad(const Texture* texture, Rect source, Vector3 centreWorld, Vector2 sizeWorld,
                              float degrees, Color color) {
    const Vector2 c = ToScreen(centreWorld);
    const float w = std::fabs(sizeWorld.x) * ppu_, h = std::fabs(sizeWorld.y) * ppu_;
    const float reach = std::max(w, h);  // covers any rotation
    if (!Visible(c.x - reach / 2, c.y - reach / 2, reach, reach) || color.a <= 0) return;
    // The angle is negated because screen y points down. The sizes are absolute here, so their
    // signs travel as flip flags.
    DrawList::Command cmd = DrawList::Command::CentredQuad(texture, source, c, w, h, -degrees);
    cmd.flipX = sizeWorld.x < 0;
    cmd.flipY = sizeWorld.y < 0;
    cmd.color = Rgba8::From(color);
    list_.commands.push_back(cmd);
}

void WorldRenderContext::SpriteQuad(const Sprite& sprite, Vector3 position, float degrees, Vector2 scale,
                                    Color color, bool flipX, bool flipY) {
    const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100.f;
    Vector2 size{sprite.size.x / ppu * scale.x, sprite.size.y / ppu * scale.y};
    // The pivot sits at the object's position; the quad is placed by its centre.
    const Vector2 off{(0.5f - sprite.pivot.x) * size.x, (0.5f - sprite.pivot.y) * size.y};
    const float rad = degrees * Mathf::Deg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const Vector3 centre{position.x + off.x * cs - off.y * sn, position.y + off.x * sn + off.y * cs,
                         position.z};
    // Flipping an axis that already has a negative scale cancels out.
    if (flipX) size.x = -size.x;
    if (flipY) size.y = -size.y;
    Quad(sprite.texture.get(), sprite.textureRect, centre, size, degrees, color);
}

}  // namespace engine
