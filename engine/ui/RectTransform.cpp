/*
 * Turns layout results into the data used for hit tests and bounds. SetComputed stores the
 * rectangle, map, scale and screen size of a layout pass, and the screen queries answer from those
 * stored values, so later changes to anchors or size do not show until the next pass.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Returns false without touching out when the map is nearly flat, such as at zero scale. The
// translation uses the inverted a to d, so those come first; out must not be this same object.
bool Affine2::Invert(Affine2& out) const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;
    const float id = 1.f / det;
    out.a = d * id;
    out.b = -b * id;
    out.c = -c * id;
    out.d = a * id;
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
}

// With left 10, right 30 and a centred pivot, sizeDelta.x is -40 and anchoredPosition.x is 5 - 15
// = -10.
void RectTransform::SetStretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
}

void RectTransform::SetFixed(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivotAt) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotAt;
}

void RectTransform::SetComputed(Rect rect, const Affine2& toCanvas, float canvasScale, Vector2 screenSize) {
    rect_ = rect;
    toCanvas_ = toCanvas;
    canvasScale_ = canvasScale;
    screen_ = screenSize;
    computedAnchored_ = anchoredPosition;
    // Rotation can make any corner the outermost one, so all four are mapped.
    const Vector2 corners[4] = {toCanvas.Apply({rect.x, rect.y}), toCanvas.Apply({rect.xMax(), rect.y}),
                                toCanvas.Apply({rect.x, rect.yMax()}),
                                toCanvas.Apply({rect.xMax(), rect.yMax()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const auto& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    canvasRect_ = {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenToLocal(Vector2 screen, Vector2& local) const {
    if (canvasScale_ <= 0) return false;
    const Vector2 canvas{(screen.x - screen_.x / 2) / canvasScale_,
                         (screen.y - screen_.y / 2) / canvasScale_};
    Affine2 inv;
    if (!toCanvas_.Invert(inv)) return false;
    local = inv.Apply(canvas);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenToLocal(screen, local) && rect_.Contains(local);
}

}  // namespace engine
