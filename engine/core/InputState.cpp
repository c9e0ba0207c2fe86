/*
 * Folds raw events into per-frame input state: flags that last while something is held, edge flags
 * for the frame of a change, and a packed table of touches. BeginFrame clears the previous frame's
 * edges and ages the touches, so it has to run before the new frame's events go through Apply. One
 * finger at a time can also act as mouse button 0; its press and release go through mouseButton,
 * like those of a real button.
 */
#include "engine/core/InputState.h"

namespace engine {

void InputState::Reset() {
    // Assigning a fresh state would drop the observer, so it is carried across.
    Observer* observer = observer_;
    *this = InputState{};
    observer_ = observer;
}

void InputState::BeginFrame() {
    keysDown_.reset();
    keysUp_.reset();
    for (int b = 0; b < kMouseButtons; ++b) mouseDown_[b] = mouseUp_[b] = false;

    // Packs the surviving touches to the front in order; kept never passes i, so no unread entry
    // is overwritten. With an Ended touch at 0 and a Moved one at 1, the second lands at 0 as
    // Stationary.
    int kept = 0;
    for (int i = 0; i < touchCount_; ++i) {
        Touch t = touches_[static_cast<size_t>(i)];
        bool pending = endPending_[static_cast<size_t>(i)];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.deltaPosition = {};
        t.phase = pending ? TouchPhase::Ended : TouchPhase::Stationary;
        touches_[static_cast<size_t>(kept)] = t;
        endPending_[static_cast<size_t>(kept)] = false;
        ++kept;
        // This release belongs to the new frame, so the mouse edges must already be cleared above
        // or it would be lost.
        if (pending && simulateMouseWithTouches && t.fingerId == mouseFinger_) {
            mouseButton(0, false, t.position);
            mouseFinger_ = -1;
        }
    }
    touchCount_ = kept;
}

Touch* InputState::findTouch(int finger) {
    for (int i = 0; i < touchCount_; ++i)
        if (touches_[static_cast<size_t>(i)].fingerId == finger) return &touches_[static_cast<size_t>(i)];
    return nullptr;
}

void InputState::mouseButton(int b, bool down, Vector2 p) {
    if (!valid(b)) return;
    mousePosition_ = p;
    if (down) {
        // Only a change from released to held makes an edge, so a repeated press does not fire
        // again.
        if (!mouseHeld_[b]) mouseDown_[b] = true;
        mouseHeld_[b] = true;
    } else {
        if (mouseHeld_[b]) mouseUp_[b] = true;
        mouseHeld_[b] = false;
    }
}

void InputState::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    // The observer gets the raw event, including those ignored below.
    if (observer_) observer_->OnInput(e);
    switch (e.type) {
        case T::KeyDown:
            if (e.key == KeyCode::None || e.key >= KeyCode::Count) return;
            if (!keysHeld_[index(e.key)]) keysDown_[index(e.key)] = true;
            keysHeld_[index(e.key)] = true;
            return;
        case T::KeyUp:
            if (e.key == KeyCode::None || e.key >= KeyCode::Count) return;
            // A press and release within one frame leave both edges set and the key not held.
            if (keysHeld_[index(e.key)]) keysUp_[index(e.key)] = true;
            keysHeld_[index(e.key)] = false;
            return;
        case T::MouseDown:
            mouseButton(e.id, true, e.position);
            return;
        case T::MouseUp:
            mouseButton(e.id, false, e.position);
            return;
        case T::MouseMove:
            mousePosition_ = e.position;
            return;
        case T::TouchDown: {
            if (findTouch(e.id) || touchCount_ >= kMaxTouches) return;
            size_t i = static_cast<size_t>(touchCount_++);
            touches_[i] = Touch{e.id, e.position, {}, TouchPhase::Began, 1};
            endPending_[i] = false;
            if (simulateMouseWithTouches && mouseFinger_ < 0) {
                mouseFinger_ = e.id;
                mouseButton(0, true, e.position);
            }
            return;
        }
        case T::TouchMove: {
            Touch* t = findTouch(e.id);
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
            // Adds up over the frame: moves from x 10 to 14 to 20 give a delta of 10.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            // A touch that began this frame stays Began, so a quick move does not hide its start.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            if (simulateMouseWithTouches && e.id == mouseFinger_) mousePosition_ = e.position;
            return;
        }
        case T::TouchUp:
        case T::TouchCancel: {
            Touch* t = findTouch(e.id);
            if (!t) return;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            if (t->phase == TouchPhase::Began) {
                // Let the game see the touch begin; it ends in the next frame.
                endPending_[static_cast<size_t>(t - touches_.data())] = true;
                return;
            }
            t->phase = e.type == T::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            if (simulateMouseWithTouches && e.id == mouseFinger_) {
                mouseButton(0, false, e.position);
                mouseFinger_ = -1;
            }
            return;
        }
    }
}

float InputState::axis(std::string_view name) const {
    auto held = [this](KeyCode a, KeyCode b) { return keyHeld(a) || keyHeld(b); };
    // Opposite directions held together cancel to 0, and both keys of one direction still count as
    // 1.
    if (name == "Horizontal")
        return (held(KeyCode::RightArrow, KeyCode::D) ? 1.0f : 0.0f) -
               (held(KeyCode::LeftArrow, KeyCode::A) ? 1.0f : 0.0f);
    if (name == "Vertical")
        return (held(KeyCode::UpArrow, KeyCode::W) ? 1.0f : 0.0f) -
               (held(KeyCode::DownArrow, KeyCode::S) ? 1.0f : 0.0f);
    return 0;
}

}  // namespace engine
