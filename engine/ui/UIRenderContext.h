#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Texture;

// Drawing state while the UI walks its tree: the element's map to canvas units, the canvas scale, the
// clip rectangle in force, the alpha of enclosing canvas groups and the tint of a dimmed button above.
struct UIRenderContext {
    DrawList* list = nullptr;
    Affine2 toCanvas;
    float scale = 1;  // screen pixels per canvas unit
    int screenWidth = 0, screenHeight = 0;
    int clip = -1;
    float alpha = 1;
    Color tint = Color::white();

    Vector2 ToScreen(Vector2 canvas) const {
        return {screenWidth / 2.f + canvas.x * scale, screenHeight / 2.f - canvas.y * scale};
    }
    // Part `source` of a texture (pixels) into `local` (element units), tinted. No texture: solid colour.
    void Quad(const Texture* texture, Rect source, Rect local, Color color) const;
    // A convex polygon inside `local` as a fan from points[0], textured as `source` spans `local`.
    void Fan(const Texture* texture, Rect source, Rect local, const std::vector<Vector2>& points,
             Color color) const;
};

}  // namespace engine
