#pragma once

#include "engine/core/Cloneable.h"

namespace engine {
class Collider2D;
}
class Shoot;

// A power-up pickup: falls like a token and hands its kind and duration to the player's firing.
class PowerUp : public engine::Cloneable<PowerUp> {
public:
    enum class PowerupType {
        ThreeBullet = 0,
        FesterShoot = 1,
        PowerUp = 2,
        Booster = 3,
        SuperBooster = 4,
        Bigger = 5,
        Smaller = 6,
        Bomb = 7,
        magnatic = 8,
    };

    float speed = 500.f;
    float duration = 5.f;
    PowerupType type = PowerupType::ThreeBullet;
    Shoot* shoot = nullptr;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Turns on the buff of a kind on the given firing component.
    static void Apply(Shoot& target, PowerupType type, float duration);
};
