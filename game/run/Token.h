#pragma once

#include "engine/core/Cloneable.h"

namespace engine {
class SpriteRenderer;
class Collider2D;
class ParticleSystem;
}  // namespace engine
class Shoot;

// A coin: placed at a random x across the player's band, falls with the blocks, pulled by the magnet;
// touching the player counts it and pays one gold.
class Token : public engine::Cloneable<Token> {
public:
    engine::SpriteRenderer* sprRenderer = nullptr;
    float speed = 500.f;
    Shoot* shoot = nullptr;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void DeActive();

    SK_METHODS(Token, DeActive)

private:
    engine::Collider2D* mCollider = nullptr;
    engine::ParticleSystem* mPickupEffect = nullptr;
};
