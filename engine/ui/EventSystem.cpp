/*
 * Turns the frame's touches and wheel notches into handler calls on UI objects. Enabled systems
 * form a stack whose top is current. Process deals with the wheel first, then takes each touch
 * through Press, Move and Release, which share one PointerEventData per finger in pointers_, and
 * finally drops fingers that ended or vanished. Targets are found by walking up from the raycast
 * hit, and Execute makes the calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerScroll.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
std::vector<EventSystem*>& Stack() {
    static std::vector<EventSystem*> s;
    return s;
}

// A component that is not a Behaviour has no enabled state and counts as enabled.
bool HandlerEnabled(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    return !b || b->isActiveAndEnabled();
}

// Nearest object from `start` upward with an enabled handler of type H.
template <class H>
GameObject* HandlerObject(GameObject* start) {
    for (GameObject* o = start; o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        for (int i = 0; i < o->componentCount(); ++i) {
            Component* c = o->componentAt(i);
            if (!c->destroyed() && dynamic_cast<H*>(c) && HandlerEnabled(c)) return o;
        }
    }
    return nullptr;
}

// Calls every enabled handler of type H on `target`. Handlers may deactivate or destroy anything.
template <class H, class F>
void Execute(GameObject* target, F&& call) {
    if (!target) return;
    ObjectRef<GameObject> alive(target);
    // Handlers are gathered before the first call, because a call may change the component list.
    // Each is checked again just before its turn, so one that an earlier handler disabled is
    // skipped.
    std::vector<ObjectRef<Component>> handlers;
    for (int i = 0; i < target->componentCount(); ++i) {
        Component* c = target->componentAt(i);
        if (!c->destroyed() && dynamic_cast<H*>(c)) handlers.emplace_back(c);
    }
    for (auto& ref : handlers) {
        Component* c = ref.get();
        if (!alive || !c || !HandlerEnabled(c)) continue;
        call(*dynamic_cast<H*>(c));
    }
}
}  // namespace

EventSystem::~EventSystem() {
    OnDisableInternal();
}

void EventSystem::OnEnableInternal() {
    auto& s = Stack();
    // Removing first means that enabling again moves the system to the top instead of listing it
    // twice.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
}

void EventSystem::OnDisableInternal() {
    auto& s = Stack();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Presses under way are forgotten without OnPointerUp. A finger still down counts as fresh
    // when this system next processes it, and its start as unseen.
    pointers_.clear();
}

void EventSystem::NotifyDenied() {
    onDeniedClick.Invoke();
}

EventSystem* EventSystem::current() {
    return Stack().empty() ? nullptr : Stack().back();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pointerEnter;
}

bool EventSystem::IsPointerOverGameObject() const {
    for (const auto& [id, p] : pointers_)
        if (p.pointerEnter) return true;
    return false;
}

void EventSystem::Press(UISystem& ui, PointerEventData& e, bool seenBegin) {
    GameObject* hit = ui.Raycast(e.position);
    e.pointerEnter = hit;
    e.pressPosition = e.position;
    // An unseen start counts as older than any control, so a button's input guard refuses the
    // click.
    e.pressTime = seenBegin ? Time::unscaledTimeAsDouble() : -std::numeric_limits<double>::infinity();
    e.eligibleForClick = true;
    e.dragging = false;
    e.delta = {};
    // A down handler anywhere up the chain wins over a nearer click handler, which is used only
    // when there is no down handler at all.
    GameObject* press = HandlerObject<IPointerDownHandler>(hit);
    if (!press) press = HandlerObject<IPointerClickHandler>(hit);
    e.pointerPress = press;
    // Looked up separately from the press target, so a button inside a scroll view can be pressed
    // while the view waits to take the drag.
    e.pointerDrag = HandlerObject<IDragHandler>(hit);
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::Move(PointerEventData& e) {
    const float threshold = static_cast<float>(std::max(0, pixelDragThreshold));
    // Squared lengths are compared: with threshold 10, a move of (6, 8) gives 100 >= 100 and
    // counts. The second test keeps a still finger from counting when the threshold is 0.
    const bool beyond = (e.position - e.pressPosition).sqrMagnitude() >= threshold * threshold &&
                        e.position != e.pressPosition;
    // This is not set back during the press, so returning to the starting point does not restore
    // the click.
    if (beyond) e.eligibleForClick = false;
    GameObject* drag = e.pointerDrag.get();
    if (drag && !e.dragging && beyond) {
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        e.dragging = true;
        // A drag taken by something else (a scroll view) releases the pressed control.
        if (GameObject* press = e.pointerPress.get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            e.pointerPress.reset();
        }
    }
    // Also runs in the frame the drag begins, right after OnBeginDrag. The delta is this frame's
    // movement only, not the distance covered below the threshold.
    if (e.dragging && e.delta != Vector2{}) {
        if (GameObject* d = e.pointerDrag.get())
            Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(e); });
    }
}

void EventSystem::Release(UISystem& ui, PointerEventData& e) {
    GameObject* under = ui.Raycast(e.position);
    e.pointerEnter = under;
    if (GameObject* press = e.pointerPress.get()) {
        // Up comes before click, so a button has already dropped its pressed state when onClick
        // runs.
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        // The release point is resolved to its nearest click handler, so letting go over a
        // button's label still matches the pressed button.
        GameObject* clickTarget = HandlerObject<IPointerClickHandler>(under);
        if (e.eligibleForClick && clickTarget == press)
            Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (e.dragging)
        if (GameObject* d = e.pointerDrag.get())
            Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.pointerPress.reset();
    e.pointerDrag.reset();
    e.dragging = false;
}

void EventSystem::Process(UISystem& ui) {
    Vector2 wheelAt;
    float notches = 0;
    if (PointerScroll::Take(wheelAt, notches)) {
        // The wheel gets its own event data and leaves the fingers' state untouched.
        PointerEventData wheel;
        wheel.position = wheelAt;
        wheel.scrollDelta = notches;
        GameObject* target = HandlerObject<IScrollHandler>(ui.Raycast(wheelAt));
        Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(wheel); });
    }
    std::vector<int> seen;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        seen.push_back(t.fingerId);
        auto [it, fresh] = pointers_.try_emplace(t.fingerId);
        PointerEventData& e = it->second;
        e.pointerId = t.fingerId;
        // For a finger just added this difference means nothing, as there is no earlier position;
        // Press clears it.
        e.delta = t.position - e.position;
        e.position = t.position;
        // A finger first met in the middle of its touch is pressed as well, but with its start
        // marked as unseen.
        if (t.phase == TouchPhase::Began || fresh) {
            Press(ui, e, t.phase == TouchPhase::Began);
            // Reached only by a finger first met in its last phase, so press and release run back
            // to back.
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) Release(ui, e);
            continue;
        }
        if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) {
            e.pointerEnter = ui.Raycast(e.position);
            Move(e);
        } else if (t.phase == TouchPhase::Ended) {
            // The last movement is applied before the release, so a jump past the threshold in the
            // final frame still cancels the click.
            Move(e);
            Release(ui, e);
        } else if (t.phase == TouchPhase::Canceled) {
            e.eligibleForClick = false;
            Release(ui, e);
        }
        if (this != current()) return;  // a handler switched event systems
    }
    // Fingers that vanished without an end (focus lost) are released without a click.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        const bool live = std::find(seen.begin(), seen.end(), it->first) != seen.end();
        // With no pressed object and no drag there is nothing to release, and the entry is simply
        // erased.
        const bool ended = it->second.pointerPress.get() == nullptr && !it->second.dragging;
        if (!live) {
            if (!ended) {
                it->second.eligibleForClick = false;
                Release(ui, it->second);
            }
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
    // Keep only fingers still on the screen; an ended touch is dropped after its release.
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        // The loop above kept these entries, since a touch that ended this frame is still in seen.
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) pointers_.erase(t.fingerId);
    }
}

}  // namespace engine
