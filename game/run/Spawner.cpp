/*
 * Spawn reschedules itself by name, so a single call keeps the rows coming until the run is over.
 * Each pass shortens the interval, places a row, checks the score for a new level and may queue a
 * token or a power-up before the next row. BoosterStart and BoostEnd cut into that chain by
 * cancelling the queued calls. The pace depends on the player's Shoot, reached through
 * GameManager.
 */
#include "game/run/Spawner.h"

#include "engine/core/Random.h"
#include "engine/render/Animation.h"
#include "game/run/CameraResolution.h"
#include "game/run/DirectMoving.h"
#include "game/run/GLog.h"
#include "game/run/GameManager.h"
#include "game/run/MemoryPool.h"
#include "game/run/PlayerMovement.h"
#include "game/run/ScoreManager.h"
#include "game/run/Shoot.h"

using namespace engine;

namespace {

bool RunIsOver() {
    auto* gm = GameManager::Instance();
    return gm && gm->gameIsOver;
}

// True with chance 1 in n (always for n of 1 or less, as an empty draw gives 0).
bool DrawOneIn(int32_t n) {
    return n <= 1 ? true : Random::Range(0, n) == 0;
}

}  // namespace

// Matches the rows to the booster's faster fall: at a booster speed of 2 the factor is 0.5, so
// rows come twice as often and keep their spacing. A speed of zero gives 1 instead of a division
// by zero.
float Spawner::PaceFactor() const {
    auto* gm = GameManager::Instance();
    Shoot* shoot = gm ? gm->playerShoot : nullptr;
    return (shoot && shoot->isBooster && shoot->boosterSpeed != 0.f) ? 1.f / shoot->boosterSpeed : 1.f;
}

int Spawner::RowIndexFor(int level, int count) {
    if (count <= 0) return -1;
    int index = 0;
    switch (level) {
        case 1:
            index = 0;
            break;
        case 2:
            index = 1;
            break;
        // With eight templates, level 3 draws from 2 to 4 and the default case from 2 to 7.
        case 3:
            // Levels 3 and 4 share the templates from index 2 on; the last three belong to level 4 only.
            // With five or fewer templates that leaves nothing for level 3 alone, so it takes index 2.
            index = count - 3 > 2 ? Random::Range(2, count - 3) : 2;
            break;
        default:
            index = count > 2 ? Random::Range(2, count) : 2;
            break;
    }
    // Where an index does not exist the last template stands in.
    return index < count ? index : count - 1;
}

// Walks the running sum until it passes r. Weights {20, 30} with r = 35 give index 1, since 20 is
// too small and 50 is enough. With r = 60 nothing passes, so weights that total less than 100
// leave a chance of no power-up.
int Spawner::PowerUpIndexFor(const std::vector<float>& weights, float r) {
    float sum = 0.f;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum > r) return static_cast<int>(i);
    }
    return -1;
}

void Spawner::Spawn() {
    if (RunIsOver()) return;

    // A step that would go under the minimum is skipped, not clamped, so the interval may settle
    // slightly above it.
    const float d = timeBetweenSpawns - reduceTimeBy;
    if (d >= minTimeBetweenSpawns) timeBetweenSpawns = d;

    const int index = RowIndexFor(levelObstacle, static_cast<int>(obstacles.size()));
    if (index >= 0 && obstacles[static_cast<size_t>(index)]) {
        Instantiate(*obstacles[static_cast<size_t>(index)], transform().position(), 0.f);
    } else {
        GLog::Log("[Spawner] No row template for level " + std::to_string(levelObstacle));
    }

    CheckObstacle();

    const float interval = timeBetweenSpawns * PaceFactor();
    if (DrawOneIn(tokenFrequency)) Invoke("SpawnToken", interval * 0.5f);
    if (DrawOneIn(powerUpFrequency)) Invoke("SpawnPowerUp", interval * 0.5f);
    Invoke("Spawn", interval);
}

// Climbs at most one level per call, so a big jump in score takes several rows to catch up.
void Spawner::CheckObstacle() {
    auto* scoreMgr = ScoreManager::Instance();
    const int32_t s = scoreMgr ? scoreMgr->score : 0;
    if (levelObstacle == 1) {
        if (s >= secondObstacleAfter) {
            levelObstacle = 2;
            if (auto* cam = CameraResolution::FindMain()) {
                if (auto* anim = cam->gameObject().GetComponent<Animation>()) anim->Play("ZoomOutAnim");
            }
            if (auto* gm = GameManager::Instance(); gm && gm->playerMovement)
                gm->playerMovement->mapWidth = 4.5f;
        }
    } else if (levelObstacle == 2) {
        if (s >= thirdObstacleAfter) levelObstacle = 3;
    } else if (levelObstacle == 3) {
        if (s >= forthObstacleAfter) levelObstacle = 4;
    }
}

void Spawner::SpawnToken() {
    if (RunIsOver() || !token) return;
    auto* pool = MemoryPool::Instance();
    if (!pool) return;
    GameObject* obj = pool->GetObject(token);
    // Position comes before activation because Token's OnEnable reads it and replaces only x.
    obj->transform().setPosition(transform().position());
    obj->transform().setRotationZ(0.f);
    obj->SetActive(true);
}

void Spawner::SpawnPowerUp() {
    const float r = Random::Range(0.f, 100.f);
    const int index = PowerUpIndexFor(genPercent, r);
    if (index < 0 || static_cast<size_t>(index) >= powerUps.size() || !powerUps[static_cast<size_t>(index)])
        return;
    Instantiate(*powerUps[static_cast<size_t>(index)], transform().position(), 0.f);
}

void Spawner::BoosterStart() {
    CancelInvoke("SpawnToken");
    CancelInvoke("SpawnPowerUp");
    CancelInvoke("Spawn");
    if (auto* gm = GameManager::Instance(); gm && gm->background)
        gm->background->speed = gm->background->festSpeed;
    // PaceFactor reads isBooster now, so the flag must already be set for this row to come at
    // booster pace.
    Invoke("Spawn", timeBetweenSpawns * PaceFactor());
}

void Spawner::BoostEnd() {
    CancelInvoke("SpawnToken");
    CancelInvoke("SpawnPowerUp");
    CancelInvoke("Spawn");
    if (auto* gm = GameManager::Instance(); gm && gm->background)
        gm->background->speed = gm->background->normalSpeed;
}
