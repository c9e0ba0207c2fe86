#pragma once

#include "engine/core/KeyCode.h"
#include "engine/core/Math.h"

namespace engine {

// One raw input event as a platform backend (or a test) reports it; InputState::Apply folds it into the
// state of the current frame. Positions are pixels, origin bottom left.
struct InputEvent {
    enum class Type {
        KeyDown,
        KeyUp,
        MouseDown,
        MouseUp,
        MouseMove,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel
    };
    Type type = Type::KeyDown;
    KeyCode key = KeyCode::None;
    int id = 0;  // mouse button or finger id
    Vector2 position{};

    static InputEvent Key(KeyCode k, bool down) { return {down ? Type::KeyDown : Type::KeyUp, k, 0, {}}; }
    static InputEvent Mouse(Type t, int button, Vector2 p) { return {t, KeyCode::None, button, p}; }
    static InputEvent Finger(Type t, int finger, Vector2 p) { return {t, KeyCode::None, finger, p}; }
};

}  // namespace engine
