#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Math.h"

// A pooled bullet: flies along its own up axis until a block or the top clean-up zone sets it inactive.
class Bullet : public engine::Cloneable<Bullet> {
public:
    float bulletSpeed = 750.f;
    engine::Vector3 originSize{1.f, 1.f, 1.f};
    engine::Vector3 powerSize{0.4f, 0.4f, 1.f};

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
};
