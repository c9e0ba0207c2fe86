#pragma once

#include "engine/core/Cloneable.h"

namespace engine {
class Collider2D;
}

// A clean-up zone at the edge of the playfield: below the screen it removes blocks, tokens and power-ups,
// above it bullets and bomb bullets.
class ObjectDestroyer : public engine::Cloneable<ObjectDestroyer> {
public:
    bool destroyBullet = false;
    bool destroyObstacle = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
