/*
 * Tokens come from a pool, so OnEnable prepares each new use and Awake only looks up the parts.
 * FixedUpdate moves the token, and a trigger with the player or an obstacle ends its use.
 */
#include "game/run/Token.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerMovement.h"
#include "game/run/ScoreManager.h"
#include "game/run/Shoot.h"

using namespace engine;

void Token::Awake() {
    // A copy made from the template must use its own parts, never the template's.
    sprRenderer = GetComponent<SpriteRenderer>();
    mCollider = GetComponent<Collider2D>();
    mPickupEffect = gameObject().GetComponentInChildren<ParticleSystem>(true);
}

void Token::OnEnable() {
    auto* gm = GameManager::Instance();
    shoot = gm ? gm->playerShoot : nullptr;
    // A pickup leaves both parts off, so a reused token would be invisible and untouchable without
    // this.
    if (sprRenderer) sprRenderer->setEnabled(true);
    if (mCollider) mCollider->setEnabled(true);
    const float width = (gm && gm->playerMovement) ? gm->playerMovement->mapWidth : 0.f;
    Vector3 pos = transform().position();
    pos.x = Random::Range(-width, width);
    transform().setPosition(pos);
}

void Token::FixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    if (shoot && shoot->isMagnatic && sprRenderer && sprRenderer->enabled()) shoot->Attract(transform(), dt);
    const float factor = shoot ? shoot->FallFactor() : 1.f;
    // The default speed of 500 gives 500 * 0.02 = 10 units a second, or 20 with a booster speed of
    // 2.
    transform().Translate(transform().up() * (-speed * dt * 0.02f * factor), Space::Self);
}

void Token::OnTriggerEnter2D(Collider2D& other) {
    GameObject& obj = other.gameObject();
    if (obj.CompareTag("Player")) {
        // A disabled collider marks a token already collected, so a second contact can't count it
        // again.
        if (mCollider && !mCollider->enabled()) return;
        if (auto* score = ScoreManager::Instance()) score->IncrementToken();
        if (mPickupEffect) mPickupEffect->Play();
        // Only the sprite and collider go off at once. The object stays active for two seconds so
        // the child particle effect can play.
        if (sprRenderer) sprRenderer->setEnabled(false);
        if (mCollider) mCollider->setEnabled(false);
        Invoke("DeActive", 2.f);
    } else if (obj.CompareTag("Obstacle")) {
        gameObject().SetActive(false);
    }
}

void Token::DeActive() {
    gameObject().SetActive(false);
}
