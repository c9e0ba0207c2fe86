#pragma once

#include "engine/core/Math.h"

namespace engine {

// Mouse-wheel turns of the current frame, handed from the platform backend to the event system, which
// sends them to the scroll view under the pointer. Phones have no wheel; desktops do.
class PointerScroll {
public:
    static void Add(Vector2 screenPosition, float notches);
    // What arrived since the last call; clears it.
    static bool Take(Vector2& screenPosition, float& notches);
};

}  // namespace engine
