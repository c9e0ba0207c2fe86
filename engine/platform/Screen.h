#pragma once
// The device screen of the running Engine's platform, in pixels (safe area with the origin bottom left).

#include "engine/core/Math.h"

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static Rect safeArea();
};

}  // namespace engine
