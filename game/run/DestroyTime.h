#pragma once

#include "engine/core/Cloneable.h"

// Destroys its own object a set time (scaled) after it starts; for short-lived effects.
class DestroyTime : public engine::Cloneable<DestroyTime> {
public:
    float mDestroyTime = 4.f;

    void Start() override;
};
