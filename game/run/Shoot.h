#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class LineRenderer;
}
class PlayerMovement;

// The player's firing, and the state of every power-up buff: each buff entry turns its buff on and
// schedules its end by a delayed call by name; the frame update animates the size and booster changes.
class Shoot : public engine::Cloneable<Shoot> {
public:
    static constexpr int kLinePoints = 10;

    engine::GameObject* bullet = nullptr;
    engine::GameObject* beforeBullet = nullptr;
    engine::GameObject* bombBullet = nullptr;
    int32_t shootPower = 0;
    float shootSpeed = 0.2f;
    bool canShoot = true;
    bool threeBullets = false;
    bool powerUp = false;
    bool isBooster = false;
    bool boosterStart = false;
    bool boosterEnd = false;
    bool isBig = false;
    bool bigGo = false;
    bool bigEnd = false;
    bool isSmall = false;
    bool smallGo = false;
    bool smallEnd = false;
    bool isMagnatic = false;
    engine::LineRenderer* line = nullptr;
    std::array<engine::Vector3, kLinePoints> linePositions{};
    float lineLangth = 0.1f;
    int32_t powerUpPower = 10;
    // What the power pickup really added to the record's shot power (less than powerUpPower when the sum
    // met the 32-bit bound), so taking it back restores the power exactly.
    int32_t powerUpAdded = 0;
    float boosterSpeed = 2.f;
    engine::Vector3 originSize{1.2f, 1.2f, 1.f};
    float originYPosition = -4.f;
    engine::Vector3 beforeSize{1.2f, 1.2f, 1.f};
    float boosterStartTieme = 1.f;
    float boosterStartTimer = 0.f;
    float boosterSize = 2.f;
    float bigSize = 1.5f;
    float smallSize = 0.6f;
    float timer = 0.f;
    float time = 1.f;
    float magnagicPower = 1.f;
    engine::Transform* firePositionTransform = nullptr;
    PlayerMovement* movement = nullptr;

    bool IsMagnatic() const { return isMagnatic; }
    bool IsPowerUp() const { return powerUp; }
    bool IsBooster() const { return isBooster; }

    // How many times faster the blocks and pickups fall toward the player: the booster's speed while
    // it runs.
    float FallFactor() const { return isBooster ? boosterSpeed : 1.f; }
    // Draws a pickup toward the player by one physics step of dt of the magnet, harder the closer it is.
    void Attract(engine::Transform& pickup, float dt) const;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void CheckSpeedAndPower();
    void CanShootAgain() { canShoot = true; }
    void BuffInit();

    void ThreeBullets(float duration);
    void FasterShoot(float duration);
    void PowerUp(float duration);
    void Magnatic(float duration);
    void Bomb(float duration);
    void Bigger(float duration);
    void Smaller(float duration);
    void Booster(float duration);
    void SuperBooster(float duration);
    void BoosterGo(float duration);

    void OneBullet() { threeBullets = false; }
    void SlowerShoot();
    void PowerDown();
    void MagnaticEnd() { isMagnatic = false; }
    void BombEnd() { bullet = beforeBullet; }
    void BiggerEnd();
    void SmallerEnd();
    void BoosterEnd();
    void BoosterEndEnd();

    void LineDrowStart();
    void LineDrow();

    SK_METHODS(Shoot, CanShootAgain, OneBullet, SlowerShoot, PowerDown, MagnaticEnd, BombEnd, BiggerEnd,
               SmallerEnd, BoosterEnd, BoosterEndEnd)

private:
    void Fire();
    void AnimateBuffs(float dt);
    void SetMovementSpeed(float PlayerMovement::*gain);
    void SetY(float y);
    bool LineIsOn() const;
};
