#pragma once

#include <cstdint>

#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "game/run/FloatCurve.h"

namespace engine {
class Rigidbody2D;
class TextMesh;
class SpriteRenderer;
class Collider2D;
}  // namespace engine

// A block: shows its remaining hit points, loses the shot power per bullet hit (scoring it), bursts at
// the end, and ends the run when it touches the player (bursts instead while the player boosts).
class Obstacle : public engine::Cloneable<Obstacle> {
public:
    engine::GameObject* explosionParticle = nullptr;
    float movementSpeed = 250.f;
    FloatCurve hpCurve{{0.f, 5.f}, {1.f, 100.f}};
    int32_t maxScore = 10000;
    int32_t hp = 10;
    engine::Rigidbody2D* rb = nullptr;
    engine::TextMesh* hpText = nullptr;
    engine::SpriteRenderer* rend = nullptr;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void DestroyObstacle();
    void StopObject();

    // Rounds to the nearest integer, halves to the even neighbour; saturates instead of overflowing.
    static int64_t RoundToInt(float value);

private:
    void ShowHp();
    void HitByBullet(engine::GameObject& bulletObj);
    void HitByBomb(engine::GameObject& bombObj);
};
