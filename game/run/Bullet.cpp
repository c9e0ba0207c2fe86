/*
 * Sizes a pooled bullet and shifts it sideways at each activation, then moves it on every physics
 * step. Awake stores the original scale, so a reused copy can leave the power-up size again.
 */
#include "game/run/Bullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/run/GameManager.h"
#include "game/run/Shoot.h"

using namespace engine;

void Bullet::Awake() {
    originSize = transform().localScale();
}

void Bullet::OnEnable() {
    auto* gm = GameManager::Instance();
    const bool powered = gm && gm->playerShoot && gm->playerShoot->powerUp;
    transform().setLocalScale(powered ? powerSize : originSize);
    // Still unrotated here, so this is a shift along world x.
    transform().Translate(Vector3{Random::Range(-0.2f, 0.2f), 0.f, 0.f}, Space::Self);
}

void Bullet::FixedUpdate() {
    // With a fixed step of 0.02 s the default speed gives 750 * 0.02 * 0.02 = 0.3 units per step.
    const Vector3 step = transform().up() * (bulletSpeed * Time::fixedDeltaTime() * 0.02f);
    transform().Translate(step, Space::Self);
}
