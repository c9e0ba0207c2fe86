#pragma once
// 2D queries against the running Engine's colliders (enabled, on active objects), as they stand now.

#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Every collider the ray crosses, nearest first; colliders holding the origin come first at distance 0.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                float distance = kInfinity);
    static void RaycastAll(Vector2 origin, Vector2 direction, float distance, std::vector<RaycastHit2D>& out);
    // The nearest hit, or an empty hit.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity);
};

}  // namespace engine
