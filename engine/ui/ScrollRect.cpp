/*
 * Moves the content by writing its anchoredPosition.y, from drags, wheel turns, or the spring and
 * glide in LateUpdate. Offset supplies the correction back into bounds that these paths share.
 * During a drag LateUpdate also samples the content's speed, and after OnEndDrag it uses that
 * speed for the glide. Positions come from the last layout, corrected for movement since then.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// The result grows ever more slowly and stays below viewSize. In a view of 1000, an overshoot of
// 100 gives (1 - 1 / 1.055) * 1000, about 52.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}

// One step of a damped spring; k approximates exp(-x), which keeps long frames stable. A step that
// would pass the target lands on it and clears the velocity.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float k = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * k;
    float out = target + (change + temp) * k;
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}
}  // namespace

// Copies the settings only. The content and viewport references, drag state and velocities keep
// their initial values.
ScrollRect::ScrollRect(const ScrollRect& o)
    : Cloneable<ScrollRect>(o),
      IBeginDragHandler(o),
      IDragHandler(o),
      IEndDragHandler(o),
      IScrollHandler(o),
      movementType(o.movementType),
      elasticity(o.elasticity),
      inertia(o.inertia),
      decelerationRate(o.decelerationRate),
      scrollSensitivity(o.scrollSensitivity) {}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return GetComponent<RectTransform>();
}

RectTransform* ScrollRect::content() const {
    if (RectTransform* c = content_.get()) return c;
    RectTransform* v = viewport();
    if (!v || v->transform().childCount() == 0) return nullptr;
    return v->transform().GetChild(0)->gameObject().GetComponent<RectTransform>();
}

// The content's top edge in canvas units for a given anchored y, from its last layout.
float ScrollRect::ContentTopNow(float anchoredY) const {
    // Adds the movement since the last layout: a top laid out at 500 with anchored y 0 is 530 for
    // anchored y 30. Callers check that content exists.
    const RectTransform* c = content();
    return c->canvasRect().yMax() + (anchoredY - c->computedAnchoredPosition().y);
}

// The top edge has priority, so content shorter than the view is pinned to the top. For a view
// from 0 to 800 and content 1000 tall, a top at 700 gives 100, and a top at 1100 puts the bottom
// at 100 and gives -100.
float ScrollRect::Offset(float anchoredY) const {
    const RectTransform* c = content();
    const RectTransform* v = viewport();
    if (!c || !v) return 0;
    const Rect view = v->canvasRect();
    const float top = ContentTopNow(anchoredY);
    const float height = c->canvasRect().height;
    const float bottom = top - height;
    if (height <= view.height || top < view.yMax()) return view.yMax() - top;
    if (bottom > view.y) return view.y - bottom;
    return 0;
}

// With 200 units of travel and the content 50 above its top position, the result is 0.75. Content
// that fits reads as 1.
float ScrollRect::verticalNormalizedPosition() const {
    const RectTransform* c = content();
    const RectTransform* v = viewport();
    if (!c || !v) return 1;
    const float travel = c->canvasRect().height - v->canvasRect().height;
    if (travel <= 0) return 1;
    const float topGap = ContentTopNow(c->anchoredPosition.y) - v->canvasRect().yMax();  // 0 at the top
    return Mathf::Clamp01(1 - topGap / travel);
}

void ScrollRect::setVerticalNormalizedPosition(float n) {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return;
    const float travel = c->canvasRect().height - v->canvasRect().height;
    if (travel <= 0) return;
    const float wantedTopGap = (1 - Mathf::Clamp01(n)) * travel;
    const float topGap = ContentTopNow(c->anchoredPosition.y) - v->canvasRect().yMax();
    c->anchoredPosition.y += wantedTopGap - topGap;
    velocity_ = 0;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v || !isActiveAndEnabled()) return;
    dragging_ = true;
    velocity_ = 0;
    dragStartContentY_ = c->anchoredPosition.y;
    // From where the finger went down, so the content keeps under the finger past the drag threshold.
    dragStartPointerY_ = e.pressPosition.y / std::max(1e-4f, v->canvasScale());
    // Speed sampling waits until LateUpdate has recorded a position within this drag.
    hasPrev_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!dragging_ || !c || !v) return;
    const float pointerY = e.position.y / std::max(1e-4f, v->canvasScale());
    // Computed from the start of the drag each time, so the bounds correction below does not build
    // up from event to event.
    float y = dragStartContentY_ + (pointerY - dragStartPointerY_);
    const float off = Offset(y);
    if (movementType == MovementType::Elastic && off != 0) {
        // y + off is the exact bound; subtracting the rubber value leaves the content a reduced
        // distance beyond it.
        y += off - RubberDelta(off, v->canvasRect().height);
    } else if (movementType == MovementType::Clamped) {
        y += off;
    }
    c->anchoredPosition.y = y;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = content();
    if (!c || dragging_ || !isActiveAndEnabled()) return;
    velocity_ = 0;
    // Turning the wheel away from the user shows what is above: the content moves down.
    float y = c->anchoredPosition.y - e.scrollDelta * scrollSensitivity;
    // The wheel stops hard at the ends even in Elastic mode.
    if (movementType != MovementType::Unrestricted) y += Offset(y);
    c->anchoredPosition.y = y;
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // velocity_ is kept, as the glide starts from it.
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    float y = c->anchoredPosition.y;
    if (!dragging_ && dt > 0) {
        const float off = Offset(y);
        if (off != 0 && movementType == MovementType::Elastic) {
            y = SmoothDamp(y, y + off, springVelocity_, elasticity, dt);
            velocity_ = 0;
        } else {
            springVelocity_ = 0;
            if (inertia && velocity_ != 0) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a
                // speed of 1000 is 135 after one second. Below 1 unit per second it stops.
                velocity_ *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_) < 1) velocity_ = 0;
                y += velocity_ * dt;
            } else {
                velocity_ = 0;
            }
            if (movementType == MovementType::Clamped) y += Offset(y);
        }
        c->anchoredPosition.y = y;
    }
    if (dragging_ && inertia && dt > 0 && hasPrev_) {
        const float v = (y - prevY_) / dt;
        // Blending smooths out uneven frames: a dt of 0.016 takes in 16% of the new speed. A
        // finger held still before release brings the speed down towards zero.
        velocity_ = Mathf::LerpUnclamped(velocity_, v, std::min(1.f, dt * 10));
    }
    prevY_ = y;
    hasPrev_ = true;
}

}  // namespace engine
