/*
 * Answers static input queries from the InputState of the current CoreServices, or from a constant
 * empty state when there is none, so callers get "nothing pressed" instead of having to check.
 */
#include "engine/core/Input.h"

#include "engine/core/CoreServices.h"
#include "engine/core/InputState.h"

namespace engine {

namespace {
const InputState kNoInput{};
const InputState& state() {
    CoreServices* e = CoreServices::Current();
    return e ? e->input() : kNoInput;
}
}  // namespace

int Input::touchCount() {
    return state().touchCount();
}
Touch Input::GetTouch(int index) {
    const InputState& s = state();
    // InputState::touch does not check its index, so the range is tested here, against the live
    // count and not the capacity.
    if (index < 0 || index >= s.touchCount()) return Touch{};
    return s.touch(index);
}
bool Input::GetMouseButtonDown(int button) {
    return state().mouseDown(button);
}
bool Input::GetMouseButton(int button) {
    return state().mouseHeld(button);
}
bool Input::GetMouseButtonUp(int button) {
    return state().mouseUp(button);
}
Vector3 Input::mousePosition() {
    return Vector3(state().mousePosition());
}
bool Input::GetKey(KeyCode key) {
    // A value of Count or above would index past the end of the key bitsets; it reads as not held.
    return key < KeyCode::Count && state().keyHeld(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return key < KeyCode::Count && state().keyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return key < KeyCode::Count && state().keyUp(key);
}
void Input::UseKey(KeyCode key) {
    if (CoreServices* e = CoreServices::Current(); e && key < KeyCode::Count) e->input().UseKey(key);
}
bool Input::anyKey() {
    return state().anyKeyHeld();
}
bool Input::anyKeyDown() {
    return state().anyKeyDown();
}
float Input::GetAxis(std::string_view name) {
    return state().axis(name);
}

}  // namespace engine
