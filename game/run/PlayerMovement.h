#pragma once

#include <cstdint>

#include "engine/core/Cloneable.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace engine {
class Rigidbody2D;
}

// Sideways steering: the character follows a drag's horizontal motion anywhere on the screen, and the
// "Horizontal" axis, inside [-mapWidth, mapWidth].
class PlayerMovement : public engine::Cloneable<PlayerMovement> {
public:
    float speed = 0.3f;
    float computerSpeed = 5.f;
    float normalSpeed = 0.3f;
    float festSpeed = 0.3f;
    float slowSpeed = 0.3f;
    float mapWidth = 2.f;
    engine::Touch initTouch{};
    engine::Rigidbody2D* rb = nullptr;
    engine::Vector3 originPos{};
    bool touching = false;
    int32_t screenWidth = 0;
    float speedControll = 0.f;

    void Awake() override;
    void Update() override;

    // Touch path: the first touch of a drag only records it; each later step in the moved phase moves.
    void TouchControll();
    // Pointer variant for builds where a mouse-style pointer drives the steering.
    void IosControll();

private:
    void SteerFrom(float fromX, float toX);
    void AxisControll();
};
