#pragma once
// Input of the current frame of the running Engine (see InputState). Tests inject events through the
// headless platform, which applies them at the next Tick's poll.

#include <string_view>

#include "engine/core/KeyCode.h"
#include "engine/core/Math.h"
#include "engine/core/Touch.h"

namespace engine {

class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);  // a default Touch for an index out of range
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Something in front of the game (a modal overlay) took this frame's press or release of the key:
    // GetKeyDown and GetKeyUp answer false for it until the next frame.
    static void UseKey(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name) { return GetAxis(name); }
};

}  // namespace engine
