#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace engine {

class Camera;
class Texture;

// What a world renderer needs to draw: the frame's draw list and the camera's mapping from world units
// to screen pixels (origin top left, y down).
class WorldRenderContext {
public:
    WorldRenderContext(DrawList& list, const Camera& camera, int screenWidth, int screenHeight);

    DrawList& list() { return list_; }
    float pixelsPerUnit() const { return ppu_; }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    Vector2 ToScreen(Vector3 world) const {
        return {width_ / 2.f + (world.x - cx_) * ppu_, height_ / 2.f - (world.y - cy_) * ppu_};
    }
    // Whether a screen rectangle (top-left x, y, w, h) can be seen at all.
    bool Visible(float x, float y, float w, float h) const {
        return x + w >= 0 && y + h >= 0 && x <= width_ && y <= height_;
    }

    // A quad of (part of) a texture centred at `centreWorld`, `sizeWorld` units big, rotated by
    // `degrees` counter-clockwise in the world. Negative sizes flip.
    void Quad(const Texture* texture, Rect source, Vector3 centreWorld, Vector2 sizeWorld, float degrees,
              Color color);
    // A sprite drawn by the transform values of its object.
    void SpriteQuad(const Sprite& sprite, Vector3 position, float degrees, Vector2 scale, Color color,
                    bool flipX, bool flipY);

private:
    DrawList& list_;
    float ppu_, cx_, cy_;
    int width_, height_;
};

}  // namespace engine
