#pragma once

#include "engine/core/Cloneable.h"

// Keeps a background tile endless: once it is more than two sizes below the origin it jumps up by four.
class RepeatingBackground : public engine::Cloneable<RepeatingBackground> {
public:
    float verticalSize = 10.f;

    void Update() override;
};
