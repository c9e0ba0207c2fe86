#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle of `radius` (times the larger of the object's x and y scale) centred at `offset`.
class CircleCollider2D final : public Cloneable<CircleCollider2D, Collider2D> {
public:
    float radius = 0.5f;

    CircleCollider2D();
    explicit CircleCollider2D(float r);
};

}  // namespace engine
