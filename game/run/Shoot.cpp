/*
 * Fires pooled bullets on a repeating delay and runs the player's timed effects. An effect sets
 * its state at once and schedules its end by name; picking it up again cancels the pending end, so
 * the time restarts instead of adding up. Size and booster effects raise flags that AnimateBuffs
 * turns into scale and height frame by frame. The booster also stops firing and blocks size
 * pickups until its closing animation is done.
 */
#include "game/run/Shoot.h"

#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/data/UserData.h"
#include "game/run/GameManager.h"
#include "game/run/MemoryPool.h"
#include "game/run/PlayerMovement.h"
#include "game/run/Spawner.h"
#include "game/services/AudioManager.h"

using namespace engine;

namespace {

Spawner* TheSpawner() {
    // The manager's spawner comes first; the scene search is the fallback.
    if (auto* gm = GameManager::Instance(); gm && gm->spawner) return gm->spawner;
    return FindObjectOfType<Spawner>();
}

}  // namespace

void Shoot::Start() {
    CheckSpeedAndPower();
    movement = GetComponent<PlayerMovement>();
}

void Shoot::Update() {
    Fire();
    AnimateBuffs(Time::deltaTime());
}

void Shoot::FixedUpdate() {
    if (LineIsOn()) LineDrow();
}

void Shoot::OnDestroy() {
    // The power buff lives in the record, which outlives the scene: give it back when the scene goes away
    // mid-buff (going home), or every later run would keep the extra power.
    if (powerUp) {
        if (auto* user = UserData::Instance())
            user->mShootPower = engine::Saturating::Sub(user->mShootPower, powerUpAdded);
        powerUp = false;
    }
}

void Shoot::CheckSpeedAndPower() {
    if (auto* user = UserData::Instance()) {
        shootSpeed = user->mShootSpeed;
        shootPower = user->mShootPower;
    }
}

void Shoot::Fire() {
    if (!canShoot) return;
    // Closes the gate until the delayed CanShootAgain. The delay is armed even when there is no
    // bullet or pool, so firing is tried again later.
    canShoot = false;
    auto* pool = MemoryPool::Instance();
    if (bullet && pool) {
        const Vector3 firePos =
            firePositionTransform ? firePositionTransform->position() : transform().position();
        auto take = [&] {
            // The copy arrives inactive and may still have the place and tilt of its last flight,
            // so both are set before it is enabled. Enabling it here also matters for the triple
            // shot: otherwise the next take could return the same copy.
            GameObject* obj = pool->GetObject(bullet);
            obj->transform().setPosition(firePos);
            obj->transform().setRotationZ(0.f);
            obj->SetActive(true);
            return obj;
        };
        take();
        if (threeBullets) {
            GameObject* left = take();
            GameObject* right = take();
            left->transform().setRotationZ(left->transform().rotationZ() - 10.f);
            right->transform().setRotationZ(right->transform().rotationZ() + 10.f);
        }
    }
    Invoke("CanShootAgain", shootSpeed);
}

void Shoot::BuffInit() {
    // Clears the size flags without playing a closing animation, so the scale stays as it is.
    bigGo = bigEnd = smallGo = smallEnd = false;
    threeBullets = false;
    if (powerUp) {
        // Take the extra power back now; a pending "PowerDown" would otherwise find the flag clear and a
        // new power pickup before it would add the power a second time.
        CancelInvoke("PowerDown");
        if (auto* user = UserData::Instance())
            user->mShootPower = engine::Saturating::Sub(user->mShootPower, powerUpAdded);
    }
    powerUp = false;
    isBooster = false;
    isBig = false;
    isSmall = false;
    isMagnatic = false;
    // Bombs are swapped in through the template, so clearing flags alone would not end them.
    if (bullet == bombBullet) bullet = beforeBullet;
}

void Shoot::ThreeBullets(float duration) {
    CancelInvoke("OneBullet");
    threeBullets = true;
    Invoke("OneBullet", duration);
}

void Shoot::FasterShoot(float duration) {
    CancelInvoke("SlowerShoot");
    // shootSpeed is the delay between shots in seconds, so a smaller value fires faster.
    shootSpeed = 0.01f;
    Invoke("SlowerShoot", duration);
}

void Shoot::SlowerShoot() {
    // Read afresh from the user data, so a change made during the effect is kept.
    if (auto* user = UserData::Instance()) shootSpeed = user->mShootSpeed;
}

void Shoot::PowerUp(float duration) {
    CancelInvoke("PowerDown");
    // A repeat pickup extends the time but adds no more power. Blocks read mShootPower when hit,
    // so the change also counts for bullets already in flight.
    if (!powerUp) {
        powerUp = true;
        if (auto* user = UserData::Instance()) {
            const int32_t before = user->mShootPower;
            user->mShootPower = engine::Saturating::Add(before, powerUpPower);
            // Stores what was really added, which saturation can make less than powerUpPower. With
            // room for 3 and a bonus of 5 it stores 3, and taking back 5 would cost the player 2.
            powerUpAdded = user->mShootPower - before;
        }
    }
    if (auto* audio = AudioManager::Instance()) audio->PowerUp();
    Invoke("PowerDown", duration);
}

void Shoot::PowerDown() {
    // A clear flag means the power was already given back.
    if (!powerUp) return;
    powerUp = false;
    if (auto* user = UserData::Instance())
        user->mShootPower = engine::Saturating::Sub(user->mShootPower, powerUpAdded);
}

void Shoot::Attract(Transform& pickup, float dt) const {
    const Vector3 pos = pickup.position();
    const Vector3 toPlayer = transform().position() - pos;
    const float d = toPlayer.magnitude();
    // No pull at zero distance: the direction is undefined there and the pull would be infinite.
    if (d > 0.f) pickup.setPosition(pos + toPlayer / d * (dt * magnagicPower / d));
}

void Shoot::Magnatic(float duration) {
    CancelInvoke("MagnaticEnd");
    Invoke("MagnaticEnd", duration);
    isMagnatic = true;
}

void Shoot::Bomb(float duration) {
    CancelInvoke("BombEnd");
    Invoke("BombEnd", duration);
    // Saved only when bombs are not already loaded; a second bomb pickup would otherwise record
    // the bomb as the bullet to return to.
    if (bullet != bombBullet) beforeBullet = bullet;
    bullet = bombBullet;
}

void Shoot::Bigger(float duration) {
    if (isBooster) return;
    if (isSmall) {
        // A grow pickup while small only ends the shrink.
        CancelInvoke("SmallerEnd");
        SmallerEnd();
        return;
    }
    CancelInvoke("BiggerEnd");
    Invoke("BiggerEnd", duration);
    // The animation starts from the present scale, so it does not jump when an earlier one was cut
    // short.
    beforeSize = transform().localScale();
    smallEnd = false;
    isBig = true;
    bigGo = true;
    SetMovementSpeed(&PlayerMovement::slowSpeed);
}

void Shoot::Smaller(float duration) {
    if (isBooster) return;
    // A shrink pickup while big only ends the growth. The pending end is cancelled first, or it
    // would start the closing animation a second time.
    if (isBig) {
        CancelInvoke("BiggerEnd");
        BiggerEnd();
        return;
    }
    CancelInvoke("SmallerEnd");
    Invoke("SmallerEnd", duration);
    beforeSize = transform().localScale();
    isSmall = true;
    bigEnd = false;
    smallGo = true;
    SetMovementSpeed(&PlayerMovement::festSpeed);
}

void Shoot::BiggerEnd() {
    // The scale is not changed here: bigEnd lets AnimateBuffs lead it from this saved size back to
    // originSize.
    beforeSize = transform().localScale();
    SetMovementSpeed(&PlayerMovement::normalSpeed);
    bigEnd = true;
    isBig = false;
}

void Shoot::SmallerEnd() {
    beforeSize = transform().localScale();
    SetMovementSpeed(&PlayerMovement::normalSpeed);
    smallEnd = true;
    isSmall = false;
}

// Differs from SuperBooster only in the line's start colour, blue here and red there.
void Shoot::Booster(float duration) {
    if (line) line->setStartColor(Color{0.f, 0.f, 1.f, 1.f});
    BoosterGo(duration);
}

void Shoot::SuperBooster(float duration) {
    if (line) line->setStartColor(Color{1.f, 0.f, 0.f, 1.f});
    BoosterGo(duration);
}

// Handles three cases: a fresh boost saves the state and starts the opening, a pickup during the
// closing turns it round, and one in mid-boost only restarts the duration.
void Shoot::BoosterGo(float duration) {
    CancelInvoke("BoosterEnd");
    // A pending call could otherwise allow shots during the boost.
    CancelInvoke("CanShootAgain");
    if (auto* audio = AudioManager::Instance()) audio->SuperBoosterSound();
    CancelInvoke("BiggerEnd");
    CancelInvoke("SmallerEnd");

    // Size effects are dropped along with their scheduled ends, so they do not compete with the
    // booster for the scale.
    smallEnd = isSmall = isBig = bigGo = bigEnd = smallGo = false;
    SetMovementSpeed(&PlayerMovement::normalSpeed);

    if (!isBooster) {
        // Saved only on a fresh boost: later the character is already moved and enlarged, and
        // saving again would lose the height to return to.
        beforeSize = transform().localScale();
        originYPosition = transform().position().y;
        isBooster = true;
        boosterStart = true;
        canShoot = false;
        LineDrowStart();
        if (auto* spawner = TheSpawner()) spawner->BoosterStart();
    }
    if (boosterEnd) {
        // Picked up during the closing animation: turn it back into the opening from the point reached.
        boosterStart = true;
        boosterEnd = false;
        // Both directions share the timer, so it is mirrored: with a length of 1 and the closing
        // at 0.3, the opening resumes at 0.7, which is the same height.
        boosterStartTimer = boosterStartTieme - boosterStartTimer;
        if (auto* spawner = TheSpawner()) spawner->Spawn();
    }
    Invoke("BoosterEnd", duration);
}

void Shoot::BoosterEnd() {
    // Starts only the closing animation. isBooster stays set until BoosterEndEnd, so blocks still
    // burst on contact while the character returns.
    boosterEnd = true;
    if (auto* spawner = TheSpawner()) spawner->BoostEnd();
}

void Shoot::BoosterEndEnd() {
    // Called when the closing animation has finished, so firing resumes only with the character
    // back at its old height and size.
    canShoot = true;
    isBooster = false;
    if (auto* spawner = TheSpawner()) spawner->Spawn();
    if (line) line->setEnabled(false);
}

void Shoot::AnimateBuffs(float dt) {
    Transform& tr = transform();
    if (boosterStart) {
        if (boosterStartTieme > boosterStartTimer) {
            const float t = boosterStartTimer / boosterStartTieme;
            SetY(Mathf::Lerp(originYPosition, 0.f, t));
            tr.setLocalScale(Vector3::Lerp(beforeSize, originSize * boosterSize, t));
            boosterStartTimer += dt;
        } else {
            // The last step can pass the animation length, so the exact end values are set here.
            // The timer goes back to zero because the closing uses it too.
            SetY(0.f);
            tr.setLocalScale(originSize * boosterSize);
            boosterStartTimer = 0.f;
            boosterStart = false;
        }
    }
    if (boosterEnd) {
        if (boosterStartTieme > boosterStartTimer) {
            const float t = boosterStartTimer / boosterStartTieme;
            SetY(Mathf::Lerp(0.f, originYPosition, t));
            tr.setLocalScale(Vector3::Lerp(originSize * boosterSize, originSize, t));
            boosterStartTimer += dt;
        } else {
            SetY(originYPosition);
            tr.setLocalScale(originSize);
            boosterStartTimer = 0.f;
            boosterEnd = false;
            // Comes after the height and scale are restored.
            BoosterEndEnd();
        }
    }
    // The four size animations share one timer.
    auto grow = [&](bool& running, const Vector3& to) {
        if (!running) return;
        timer += dt;
        if (time > timer) {
            // Starts from beforeSize, so the code that raises one of these flags must save the
            // scale first.
            tr.setLocalScale(Vector3::Lerp(beforeSize, to, timer / time));
        } else {
            timer = 0.f;
            tr.setLocalScale(to);
            running = false;
        }
    };
    grow(bigGo, originSize * bigSize);
    grow(bigEnd, originSize);
    grow(smallGo, originSize * smallSize);
    grow(smallEnd, originSize);
}

void Shoot::LineDrowStart() {
    if (!line) return;
    line->setEnabled(true);
    line->setPositionCount(kLinePoints);
    // Gathers the points at the line's present place, so the trail does not start from positions
    // left by an earlier boost.
    linePositions.fill(line->transform().position());
}

void Shoot::LineDrow() {
    if (!line) return;
    // Runs from tail to head so that each point takes its neighbour's old place, shifted down.
    // Going the other way would copy the head into every point. With heights 0, -1, -2, a step of
    // 1 and a head at rest, the result is again 0, -1, -2.
    for (int i = kLinePoints - 1; i >= 1; --i) {
        linePositions[static_cast<size_t>(i - 1)].y -= lineLangth * Time::fixedDeltaTime();
        linePositions[static_cast<size_t>(i)] = linePositions[static_cast<size_t>(i - 1)];
    }
    linePositions[0] = line->transform().position();
    if (line->positionCount() != kLinePoints) line->setPositionCount(kLinePoints);
    for (int i = 0; i < kLinePoints; ++i) line->SetPosition(i, linePositions[static_cast<size_t>(i)]);
}

// The member pointer picks which of the movement's speed settings becomes the current one.
void Shoot::SetMovementSpeed(float PlayerMovement::*gain) {
    // Looked up on demand, as an effect may arrive before Start has run.
    if (!movement) movement = GetComponent<PlayerMovement>();
    if (movement) movement->speed = movement->*gain;
}

void Shoot::SetY(float y) {
    // Only y is replaced, so sideways steering keeps working during the booster animation.
    Vector3 pos = transform().position();
    pos.y = y;
    transform().setPosition(pos);
}

bool Shoot::LineIsOn() const {
    return line && line->enabled();
}
