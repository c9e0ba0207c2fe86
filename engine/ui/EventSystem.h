#pragma once

#include <map>

#include "engine/core/Cloneable.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UnityEvent.h"

namespace engine {

class UISystem;
class GameObject;

// Turns touches into UI events: press on the topmost raycast target, release, click (released over the
// pressed element, not moved past the drag threshold), and drags once a press moves pixelDragThreshold
// pixels from where it started. A scene needs one active EventSystem for its UI to take input; the
// latest one enabled is current. The mouse reaches it as a finger (the backends make it one).
// Each press carries its unscaled time, so controls can refuse presses older than themselves.
class EventSystem : public Cloneable<EventSystem> {
public:
    EventSystem() = default;
    EventSystem(const EventSystem& o)
        : Cloneable<EventSystem>(o),
          pixelDragThreshold(o.pixelDragThreshold),
          onDeniedClick(o.onDeniedClick) {}
    ~EventSystem() override;

    int pixelDragThreshold = 10;
    // Heard when a tap lands on a control that is switched off (the scene plays a "denied" sound).
    UnityEvent onDeniedClick;
    void NotifyDenied();

    static EventSystem* current();
    // One frame of input; called by the UI before the frame's updates.
    void Process(UISystem& ui);
    // True while some finger is pressing on a UI element (game code can ignore such touches).
    bool IsPointerOverGameObject(int pointerId) const;
    bool IsPointerOverGameObject() const;

protected:
    void OnEnableInternal() override;
    void OnDisableInternal() override;

private:
    void Press(UISystem& ui, PointerEventData& e, bool seenBegin);
    void Release(UISystem& ui, PointerEventData& e);
    void Move(PointerEventData& e);

    std::map<int, PointerEventData> pointers_;
};

}  // namespace engine
