#pragma once

#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"

namespace engine {

class GameObject;

// One finger's press as the event system follows it. Positions are screen pixels, origin bottom left.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{}, delta{}, pressPosition{};
    ObjectRef<GameObject> pointerEnter;  // what is under the finger now
    ObjectRef<GameObject> pointerPress;  // what took the press (gets up and click)
    ObjectRef<GameObject> pointerDrag;   // what takes drags
    bool dragging = false;
    bool eligibleForClick = false;
    // Unscaled time of the press; -infinity when the finger was already down before this event system
    // saw it (it pressed something that is gone, so it must not click what is there now).
    double pressTime = 0;
    float scrollDelta = 0;  // mouse wheel notches this frame, + is away from the user
};

// Interfaces a component implements to hear the finger; the event system finds the nearest object
// (the touched one, then up its parents) with an enabled handler and calls every handler there.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine
