#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class Button;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask2D;

// A 2D affine map (local canvas units to canvas units): x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    bool Invert(Affine2& out) const;
};

// Placement of a UI element inside its parent's rectangle, in canvas units (the canvas is 1080 wide):
// anchors (fractions of the parent's rectangle) for the corners, a pivot (fraction of the element's
// own rectangle), the pivot's offset from the anchors and the size beyond the anchors' span. The
// element's Transform adds its local scale and rotation about the pivot; Transform positions are not
// used for UI. The computed rectangle is refreshed by the UI each frame before input and drawing.
class RectTransform : public Cloneable<RectTransform, Component> {
public:
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};

    // Convenience setups.
    void SetStretch(float left = 0, float bottom = 0, float right = 0,
                    float top = 0);  // fill the parent with margins
    void SetFixed(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivotAt = {0.5f, 0.5f});

    // The element's rectangle relative to its pivot, from the last layout.
    Rect rect() const { return rect_; }
    // Local canvas units to canvas units (origin at the canvas centre, y up), from the last layout.
    const Affine2& localToCanvas() const { return toCanvas_; }
    // Bounding box in canvas units, from the last layout.
    Rect canvasRect() const { return canvasRect_; }
    // Screen pixels (origin bottom left) to this element's local units; false when it has no size.
    bool ScreenToLocal(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;
    float canvasScale() const { return canvasScale_; }
    // The anchored position the last layout used (content moved since then is offset by the difference).
    Vector2 computedAnchoredPosition() const { return computedAnchored_; }

    // Filled by the layout pass.
    void SetComputed(Rect rect, const Affine2& toCanvas, float canvasScale, Vector2 screenSize);

private:
    friend class UISystem;
    // What the UI pass found among this element's components, kept until they change.
    struct Parts {
        uint64_t stamp = 0;  // the object's componentsStamp when found; 0: not looked yet
        ContentSizeFitter* fitter = nullptr;
        CanvasGroup* group = nullptr;
        RectMask2D* mask = nullptr;
        LayoutGroup* layout = nullptr;
        LayoutElement* element = nullptr;
        Button* button = nullptr;
        std::vector<Graphic*> graphics;  // in component order
        Parts() = default;
        Parts(const Parts&) {}  // a copy belongs to another object, which looks for itself
        Parts& operator=(const Parts&) { return *this; }
    };
    Parts parts_;

    Rect rect_{};
    Affine2 toCanvas_{};
    Rect canvasRect_{};
    float canvasScale_ = 1;
    Vector2 screen_{};
    Vector2 computedAnchored_{};
};

}  // namespace engine
