#pragma once

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include "engine/core/KeyCode.h"

namespace engine {

// SDL keys to the engine's key codes. The phone's Back key counts as Escape.
struct SdlKeys {
    static KeyCode FromScancode(SDL_Scancode scancode, SDL_Keycode sym);
};

}  // namespace engine
