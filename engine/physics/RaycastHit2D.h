#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // valid until the end of the frame
    Vector2 point{};
    float distance = 0;  // 0 when the ray starts inside the collider
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
