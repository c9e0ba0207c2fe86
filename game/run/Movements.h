#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Math.h"

// Shuttles its object between two x positions for ever.
class Movements : public engine::Cloneable<Movements> {
public:
    float movementSpeedX = 3.f;
    float targetPositionX = 0.f;
    float returnPositionX = 0.f;
    bool horizontalMovementEnabled = false;
    engine::Vector3 targetVectorX{};
    engine::Vector3 returnVectorX{};
    bool movedHorizontal = false;

    void Update() override;
};
