/*
 * Places a pickup at a random x, lets it fall or be pulled towards the player, and starts its
 * timed effect on contact. Start caches the Shoot used for the movement, while the contact looks
 * it up again through GameManager. Apply needs no pickup instance, so an effect can also be given
 * directly.
 */
#include "game/run/PowerUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerMovement.h"
#include "game/run/Shoot.h"

using namespace engine;

void PowerUp::Start() {
    auto* gm = GameManager::Instance();
    shoot = gm ? gm->playerShoot : nullptr;
    // Limits the life of a pickup that touches nothing to 10 seconds.
    Destroy(&gameObject(), 10.f);
    // Without a movement component the range shrinks to zero and the pickup lands at x = 0.
    const float width = (gm && gm->playerMovement) ? gm->playerMovement->mapWidth : 0.f;
    Vector3 pos = transform().position();
    pos.x = Random::Range(-width, width);
    transform().setPosition(pos);
}

void PowerUp::FixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    // The pull is added to the fall below, not used in its place.
    if (shoot && shoot->isMagnatic) shoot->Attract(transform(), dt);
    const float factor = shoot ? shoot->FallFactor() : 1.f;
    transform().Translate(transform().up() * (-speed * dt * 0.02f * factor), Space::Self);
}

void PowerUp::OnTriggerEnter2D(Collider2D& other) {
    if (gameObject().destroyed()) return;  // already taken or lost in this step
    GameObject& obj = other.gameObject();
    if (obj.CompareTag("Player")) {
        auto* gm = GameManager::Instance();
        // The wreck of a dead character takes nothing: a buff given now would outlast the death (a
        // booster would leave the revived character swollen, and bring a row inside the revive's grace).
        if (gm && gm->gameIsOver) return;
        if (gm && gm->playerShoot) Apply(*gm->playerShoot, type, duration);
        // Taken even if no Shoot was found to receive the effect.
        Destroy(&gameObject());
    } else if (obj.CompareTag("Obstacle")) {
        // A block swallows the pickup without giving its effect.
        Destroy(&gameObject());
    }
}

void PowerUp::Apply(Shoot& target, PowerupType kind, float seconds) {
    // The duration is only passed on; Shoot does the timing. A value outside the listed kinds does
    // nothing.
    switch (kind) {
        case PowerupType::ThreeBullet:
            target.ThreeBullets(seconds);
            break;
        case PowerupType::FesterShoot:
            target.FasterShoot(seconds);
            break;
        case PowerupType::PowerUp:
            target.PowerUp(seconds);
            break;
        case PowerupType::Booster:
            target.Booster(seconds);
            break;
        case PowerupType::SuperBooster:
            target.SuperBooster(seconds);
            break;
        case PowerupType::Bigger:
            target.Bigger(seconds);
            break;
        case PowerupType::Smaller:
            target.Smaller(seconds);
            break;
        case PowerupType::Bomb:
            target.Bomb(seconds);
            break;
        case PowerupType::magnatic:
            target.Magnatic(seconds);
            break;
    }
}
