#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A box of `size` (before the object's scale) centred at `offset`, turned with the object.
class BoxCollider2D final : public Cloneable<BoxCollider2D, Collider2D> {
public:
    Vector2 size{1, 1};

    BoxCollider2D();
    explicit BoxCollider2D(Vector2 s);
};

}  // namespace engine
