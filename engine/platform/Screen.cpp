/*
 * Screen measurements read afresh from the current Platform on each call; with none bound they are
 * zero and nothing is logged, so code that divides by a size must check it first.
 */
#include "engine/platform/Screen.h"

#include "engine/core/Binding.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {
Platform* platform() {
    return Binding<Platform>::current();
}
}  // namespace

int Screen::width() {
    Platform* p = platform();
    return p ? p->screenWidth() : 0;
}
int Screen::height() {
    Platform* p = platform();
    return p ? p->screenHeight() : 0;
}
float Screen::dpi() {
    Platform* p = platform();
    return p ? p->dpi() : 0;
}
Rect Screen::safeArea() {
    Platform* p = platform();
    return p ? p->safeArea() : Rect{};
}

}  // namespace engine
