/*
 * Gives a block its hit points from the run's score, moves it down, and turns contacts into
 * points, damage, a burst or the end of the run. Start sets the number and colour, and
 * OnTriggerEnter2D sorts contacts by tag. The paths that burst a block add its points first and
 * then call DestroyObstacle; the destroyed state it leaves keeps later contacts from scoring the
 * block again.
 */
#include "game/run/Obstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/data/UserData.h"
#include "game/run/ColorManager.h"
#include "game/run/GameManager.h"
#include "game/run/ScoreManager.h"
#include "game/run/Shoot.h"
#include "game/services/AudioManager.h"

using namespace engine;

namespace {

Shoot* PlayerShoot() {
    auto* gm = GameManager::Instance();
    return gm ? gm->playerShoot : nullptr;
}

void AddScore(int value) {
    if (auto* score = ScoreManager::Instance()) score->IncrementScore(value);
}

}  // namespace

int64_t Obstacle::RoundToInt(float value) {
    // NaN would pass through the clamp, and casting it to an integer is undefined. Halves: 2.5
    // gives 2, 3.5 gives 4.
    if (std::isnan(value)) return 0;
    const double clamped = std::clamp(static_cast<double>(value), -1e12, 1e12);
    return static_cast<int64_t>(std::nearbyint(clamped));  // default rounding mode: halves to even
}

void Obstacle::Start() {
    rb = GetComponent<Rigidbody2D>();
    rend = GetComponent<SpriteRenderer>();

    auto* scoreMgr = ScoreManager::Instance();
    const int32_t runScore = scoreMgr ? scoreMgr->score : 0;
    const float progress = static_cast<float>(runScore) / static_cast<float>(maxScore);
    // The curve gives the base and a random part of up to 77% is added either way: a base of 100
    // gives 23 to 177. The clamp keeps the result within 1 to 999.
    const int64_t a = RoundToInt(hpCurve.Evaluate(progress));
    const float spread = 0.77f * static_cast<float>(a);
    const int64_t b = RoundToInt(Random::Range(-spread, spread));
    hp = static_cast<int32_t>(std::clamp<int64_t>(a + b, 1, 999));

    if (transform().childCount() > 0) hpText = transform().GetChild(0)->gameObject().GetComponent<TextMesh>();
    ShowHp();
    if (auto* colors = ColorManager::Instance()) colors->Coloring(rend, hp);
}

void Obstacle::FixedUpdate() {
    Shoot* shoot = PlayerShoot();
    const float factor = shoot ? shoot->FallFactor() : 1.f;
    // At the default speed of 250 and a factor of 1 this is 250 * 0.02 = 5 units per second.
    const Vector3 step = transform().up() * (-movementSpeed * Time::fixedDeltaTime() * 0.02f * factor);
    transform().Translate(step, Space::Self);
}

void Obstacle::OnTriggerEnter2D(Collider2D& other) {
    // A block that has already burst this frame takes no more hits, so it never scores twice.
    if (gameObject().destroyed()) return;
    GameObject& obj = other.gameObject();
    if (obj.CompareTag("Bullet")) {
        HitByBullet(obj);
    } else if (obj.CompareTag("Bomb")) {
        HitByBomb(obj);
    } else if (obj.CompareTag("Player")) {
        Shoot* shoot = PlayerShoot();
        // A boosting player collects the whole remaining number; otherwise the touch ends the run.
        if (shoot && shoot->isBooster) {
            AddScore(hp);
            DestroyObstacle();
        } else if (auto* gm = GameManager::Instance()) {
            gm->EndPanelActivation();
        }
    }
}

void Obstacle::HitByBullet(GameObject& bulletObj) {
    // A bullet spends itself on the first block it meets, even when it touches two in one step.
    if (!bulletObj.activeSelf()) return;
    bulletObj.SetActive(false);
    auto* user = UserData::Instance();
    const int32_t power = user ? user->mShootPower : 1;
    // Power 3 against 10 leaves 7 and scores 3; power 12 against 10 scores 10, so the surplus is
    // not paid.
    if (power < hp) {
        hp = engine::Saturating::Sub(hp, power);  // a negative power (a wild table value) must not wrap
        AddScore(power);
        if (auto* colors = ColorManager::Instance()) colors->Coloring(rend, hp);
        ShowHp();
    } else {
        AddScore(hp);
        DestroyObstacle();
    }
}

void Obstacle::HitByBomb(GameObject& bombObj) {
    if (!bombObj.activeSelf()) return;
    bombObj.SetActive(false);
    if (auto* audio = AudioManager::Instance()) audio->Bomb();
    const Vector3 centre = transform().position();
    // The ray crosses the row from 100 units left of this block at its centre height. This block
    // gets no separate handling: it bursts as one of the hits.
    for (const RaycastHit2D& hit : Physics2D::RaycastAll({centre.x - 100.f, centre.y}, {1.f, 0.f})) {
        if (!hit.collider) continue;
        auto* block = hit.collider->gameObject().GetComponent<Obstacle>();
        // Needed before AddScore: DestroyObstacle has its own guard, but the points would already
        // be counted.
        if (!block || block->gameObject().destroyed()) continue;
        AddScore(block->hp);
        block->DestroyObstacle();
    }
}

void Obstacle::DestroyObstacle() {
    if (gameObject().destroyed()) return;
    if (explosionParticle) {
        GameObject* burst = Instantiate(*explosionParticle, transform().position(), 0.f);
        if (auto* colors = ColorManager::Instance())
            colors->RandomColor(burst->GetComponentInChildren<ParticleSystem>());
        // The burst is an object of its own, so it can play on for 4 seconds after the block is
        // gone.
        Destroy(burst, 4.f);
    }
    Destroy(&gameObject());
}

void Obstacle::StopObject() {
    if (rb) rb->Sleep();
}

void Obstacle::ShowHp() {
    if (hpText) hpText->setText(std::to_string(hp));
}
