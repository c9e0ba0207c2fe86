#pragma once

#include "engine/core/Cloneable.h"

// Moves its object along its own up axis at `speed` units per second (negative scrolls down).
class DirectMoving : public engine::Cloneable<DirectMoving> {
public:
    float speed = -1.f;
    float normalSpeed = -1.f;
    float festSpeed = -3.f;

    void Update() override;
};
