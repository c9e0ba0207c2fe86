#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class RectTransform;

// A vertical list that the finger drags: the content moves inside the viewport (which clips it when it
// carries a RectMask2D), springs back when pulled past an end (elastic) and glides on after a flick
// (inertia). Without a viewport set, its own element is the viewport; without content, the viewport's
// first child.
class ScrollRect : public Cloneable<ScrollRect>,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& o);

    void setContent(RectTransform* c) { content_ = c; }
    RectTransform* content() const;
    void setViewport(RectTransform* v) { viewport_ = v; }
    RectTransform* viewport() const;

    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept per second
    float scrollSensitivity = 80;     // canvas units per mouse-wheel notch

    float velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }
    // 1 at the top, 0 at the bottom (content taller than the viewport).
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v);
    void StopMovement() { velocity_ = 0; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;

private:
    // How far the content must move (canvas units, + is up) to sit inside its bounds.
    float Offset(float contentY) const;
    float ContentTopNow(float anchoredY) const;

    ObjectRef<RectTransform> content_, viewport_;
    bool dragging_ = false;
    float dragStartContentY_ = 0, dragStartPointerY_ = 0;
    float velocity_ = 0, prevY_ = 0;
    bool hasPrev_ = false;
    float springVelocity_ = 0;
};

}  // namespace engine
