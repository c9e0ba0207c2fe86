#pragma once
// Input of one frame: held keys and buttons, what went down or up this frame, touches with phases.
// The Engine calls BeginFrame and then the platform's poll feeds events through Apply. Fixed capacity:
// nothing here allocates.

#include <array>
#include <bitset>
#include <string_view>

#include "engine/core/InputEvent.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Math.h"
#include "engine/core/Touch.h"

namespace engine {

class InputState {
public:
    static constexpr int kMaxTouches = 10;
    static constexpr int kMouseButtons = 3;

    void BeginFrame();
    void Apply(const InputEvent& e);
    void Reset();

    // Sees every event Apply takes, before it is folded in (a session recorder watching what a platform
    // delivers). Not owned; none by default.
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void OnInput(const InputEvent& e) = 0;
    };
    void setObserver(Observer* observer) { observer_ = observer; }

    int touchCount() const { return touchCount_; }
    const Touch& touch(int i) const { return touches_[static_cast<size_t>(i)]; }

    bool mouseHeld(int b) const { return valid(b) && mouseHeld_[b]; }
    bool mouseDown(int b) const { return valid(b) && mouseDown_[b]; }
    bool mouseUp(int b) const { return valid(b) && mouseUp_[b]; }
    Vector2 mousePosition() const { return mousePosition_; }

    bool keyHeld(KeyCode k) const { return keysHeld_[index(k)]; }
    bool keyDown(KeyCode k) const { return keysDown_[index(k)]; }
    bool keyUp(KeyCode k) const { return keysUp_[index(k)]; }
    // Marks the key's press and release of this frame as handled: keyDown and keyUp answer false for it
    // for the rest of the frame (held stays as it is).
    void UseKey(KeyCode k) {
        keysDown_[index(k)] = false;
        keysUp_[index(k)] = false;
    }
    bool anyKeyHeld() const { return keysHeld_.any() || mouseHeld_[0] || mouseHeld_[1] || mouseHeld_[2]; }
    bool anyKeyDown() const { return keysDown_.any() || mouseDown_[0] || mouseDown_[1] || mouseDown_[2]; }

    // "Horizontal": right / D minus left / A; "Vertical": up / W minus down / S. Unknown names read 0.
    float axis(std::string_view name) const;

    // Like phones, a finger also drives pointer button 0 (the first finger down, until it lifts).
    bool simulateMouseWithTouches = true;

private:
    static bool valid(int b) { return b >= 0 && b < kMouseButtons; }
    static size_t index(KeyCode k) { return static_cast<size_t>(k); }
    Touch* findTouch(int finger);
    void mouseButton(int b, bool down, Vector2 p);

    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
    std::bitset<kKeys> keysHeld_, keysDown_, keysUp_;
    bool mouseHeld_[kMouseButtons] = {}, mouseDown_[kMouseButtons] = {}, mouseUp_[kMouseButtons] = {};
    Vector2 mousePosition_{};
    std::array<Touch, kMaxTouches> touches_{};
    std::array<bool, kMaxTouches> endPending_{};  // lifted in the frame it began: ends next frame
    int touchCount_ = 0;
    int mouseFinger_ = -1;
    Observer* observer_ = nullptr;
};

}  // namespace engine
