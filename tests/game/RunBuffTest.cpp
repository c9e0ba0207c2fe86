// Power-up buffs on the player's firing: durations, restarts, stacking, size changes and the booster.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RunWorld.h"
#include "engine/render/LineRenderer.h"
#include "game/data/UserData.h"
#include "game/run/Bullet.h"
#include "game/run/DirectMoving.h"
#include "game/run/GameManager.h"
#include "game/run/MemoryPool.h"
#include "game/run/PlayerMovement.h"
#include "game/run/PowerUp.h"
#include "game/run/Shoot.h"
#include "game/run/Spawner.h"

using namespace engine;

namespace {

// Exercises the buff calls on Shoot in a run that has started but has no obstacles and no
// spawning, so nothing but the buff under test changes the player. A test typically calls a buff,
// moves time forward with world.Run or world.Tick, and then reads the flags on shoot, the player's
// scale or the values in UserData. UserData is shared with the game code: a power buff changes
// mShootPower in the record itself, so an end call that is lost or doubled shows up there. The
// fixture copies shoot from the world once, in SetUp.
class RunBuffTest : public ::testing::Test {
protected:
    // The order matters. GameStart schedules the spawning and the first Tick brings the first row,
    // so the spawner is cancelled and the blocks destroyed after that. The second Tick lets the
    // destruction go through before a test looks at the world.
    void SetUp() override {
        world.Load();
        world.gm->GameStart();
        world.Tick();
        world.spawner->CancelInvoke();
        for (GameObject* b : FindGameObjectsWithTag("Obstacle")) Destroy(b);
        world.Tick();
        shoot = world.shoot;
        // These two values are the baseline for later numbers: a power of 5 becomes 15 while the
        // buff runs. They are set after GameStart so that the start of play cannot replace them.
        UserData::Instance()->mShootPower = 5;
        UserData::Instance()->mShootSpeed = 0.2f;
    }

    Vector3 Scale() const { return world.player->transform().localScale(); }
    std::vector<GameObject*> Bullets() const { return FindGameObjectsWithTag("Bullet"); }

    RunWorld world;
    Shoot* shoot = nullptr;
};

// Compares each component within a tolerance, because the scales it checks are the result of a
// float animation and need not match to the last bit.
void ExpectVec(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// The first pickup alone would end at 5 s. Taking the second at 3 s moves the end to 8 s, so the
// flag must still be set at 7.9 s and be clear at 8.1 s.
TEST_F(RunBuffTest, ASecondPickupRestartsTheFullDuration) {
    shoot->ThreeBullets(5.f);
    world.Run(3.f);
    shoot->ThreeBullets(5.f);
    world.Run(4.9f);
    EXPECT_TRUE(shoot->threeBullets) << "7.9 s after the first pickup";
    world.Run(0.2f);
    EXPECT_FALSE(shoot->threeBullets);
}

TEST_F(RunBuffTest, ThreeBulletShotFansOutAtTwentyDegrees) {
    shoot->ThreeBullets(5.f);
    // Bullets already in flight are switched off, so the tag search finds just the shot fired
    // next. Setting canShoot by hand then makes the next Tick fire without waiting for the
    // interval to pass.
    for (GameObject* b : Bullets()) b->SetActive(false);
    shoot->canShoot = true;
    world.Tick();
    auto shot = Bullets();
    ASSERT_EQ(shot.size(), 3u);
    std::vector<Vector3> start;
    for (GameObject* b : shot) start.push_back(b->transform().position());
    const Vector3 fire = shoot->firePositionTransform->position();
    for (const Vector3& p : start) EXPECT_LE(std::abs(p.x - fire.x), 0.2f + 0.31f);  // shift plus one step
    // Direction is measured as the movement over this one Tick, so the start positions have to be
    // recorded before it.
    world.Tick();
    std::vector<float> angles;
    for (size_t i = 0; i < shot.size(); ++i) {
        // With x as the first argument, atan2 gives the angle from straight up: a bullet flying
        // straight up yields 0 and one leaning right yields a positive angle. The angles are
        // sorted afterwards because the tag search promises no order.
        const Vector3 d = shot[i]->transform().position() - start[i];
        angles.push_back(std::atan2(d.x, d.y) * Mathf::Rad2Deg);
    }
    std::sort(angles.begin(), angles.end());
    EXPECT_NEAR(angles[0], -20.f, 0.01f);
    EXPECT_NEAR(angles[1], 0.f, 0.01f);
    EXPECT_NEAR(angles[2], 20.f, 0.01f);
}

TEST_F(RunBuffTest, FastFireThenBackToTheRecordsInterval) {
    shoot->FasterShoot(2.f);
    EXPECT_FLOAT_EQ(shoot->shootSpeed, 0.01f);
    UserData::Instance()->mShootSpeed = 0.25f;  // an upgrade meanwhile
    world.Run(2.1f);
    EXPECT_FLOAT_EQ(shoot->shootSpeed, 0.25f);
}

// A second pickup during the buff extends it without adding again: 5 becomes 15, not 25. One
// subtraction at the end then returns it to 5; a second one would leave -5.
TEST_F(RunBuffTest, PowerIsAddedOnceAndTakenBackOnce) {
    shoot->PowerUp(3.f);
    shoot->PowerUp(3.f);
    EXPECT_EQ(UserData::Instance()->mShootPower, 15);
    EXPECT_TRUE(shoot->IsPowerUp());
    world.Run(3.1f);
    EXPECT_EQ(UserData::Instance()->mShootPower, 5);
    EXPECT_FALSE(shoot->IsPowerUp());
}

// Adding 10 to kMax - 3 would overflow, so the sum stops at kMax and just 3 is really added. The
// end must take back those 3; subtracting the nominal 10 would leave kMax - 10.
TEST_F(RunBuffTest, PowerNearTheBoundIsTakenBackExactly) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    UserData::Instance()->mShootPower = kMax - 3;  // a huge table value
    shoot->PowerUp(3.f);
    EXPECT_EQ(UserData::Instance()->mShootPower, kMax);
    world.Run(3.1f);
    EXPECT_EQ(UserData::Instance()->mShootPower, kMax - 3);
}

// Size is settled when a bullet is fired. The first bullet stays at powerSize after the buff has
// run out, while one fired afterwards has originSize.
TEST_F(RunBuffTest, BulletsKeepTheSizeTheyWereFiredWith) {
    shoot->PowerUp(0.5f);
    for (GameObject* b : Bullets()) b->SetActive(false);
    shoot->canShoot = true;
    world.Tick();
    ASSERT_FALSE(Bullets().empty());
    GameObject* big = Bullets().front();
    EXPECT_EQ(big->transform().localScale(), big->GetComponent<Bullet>()->powerSize);
    world.Run(0.5f);
    EXPECT_EQ(big->transform().localScale(), big->GetComponent<Bullet>()->powerSize) << "still in flight";
    EXPECT_FALSE(shoot->powerUp);
    for (GameObject* b : Bullets()) b->SetActive(false);
    shoot->canShoot = true;
    world.Tick();
    GameObject* small = Bullets().front();
    EXPECT_EQ(small->transform().localScale(), small->GetComponent<Bullet>()->originSize);
}

// On the second call the current bullet is already the bomb. Storing it in beforeBullet would lose
// the normal one, and the end of the buff would then put the bomb back for good.
TEST_F(RunBuffTest, BombSwapsTheBulletAndBackEvenWhenTakenTwice) {
    GameObject* normal = shoot->bullet;
    shoot->Bomb(2.f);
    shoot->Bomb(2.f);
    EXPECT_EQ(shoot->bullet, shoot->bombBullet);
    EXPECT_EQ(shoot->beforeBullet, normal);
    world.Run(2.1f);
    EXPECT_EQ(shoot->bullet, normal);
}

TEST_F(RunBuffTest, MagnetTurnsOnForItsDuration) {
    shoot->Magnatic(1.f);
    EXPECT_TRUE(shoot->IsMagnatic());
    world.Run(1.1f);
    EXPECT_FALSE(shoot->IsMagnatic());
}

// The steering slows at once, but the scale takes about a second to reach originSize times
// bigSize, hence the loose window of 1.2 to 1.8 halfway. When the duration ends, isBig drops and
// the speed returns immediately, while bigEnd stays set for the second the scale needs to shrink
// back.
TEST_F(RunBuffTest, GrowingTakesASecondAndSlowsTheSteering) {
    shoot->Bigger(5.f);
    EXPECT_FLOAT_EQ(world.movement->speed, world.movement->slowSpeed);
    world.Run(0.5f);
    const Vector3 half = Scale();
    EXPECT_GT(half.x, 1.2f);
    EXPECT_LT(half.x, 1.8f);
    world.Run(0.6f);
    ExpectVec(Scale(), shoot->originSize * shoot->bigSize);
    EXPECT_FALSE(shoot->bigGo);
    world.Run(4.f);  // the end is due 5 s after the pickup
    EXPECT_FALSE(shoot->isBig);
    EXPECT_TRUE(shoot->bigEnd);
    EXPECT_FLOAT_EQ(world.movement->speed, world.movement->normalSpeed);
    world.Run(1.1f);
    ExpectVec(Scale(), shoot->originSize);
}

// The opposite pickup cancels the growth instead of starting a shrink, so both flags are clear and
// neither end call is pending. The final 5 s run past the moments when BiggerEnd (5 s) or a
// SmallerEnd (6.1 s) would have been due, which shows that no leftover call changes the scale.
TEST_F(RunBuffTest, ShrinkWhileBigOnlyEndsTheGrowth) {
    shoot->Bigger(5.f);
    world.Run(1.1f);
    shoot->Smaller(5.f);
    EXPECT_FALSE(shoot->isBig);
    EXPECT_FALSE(shoot->isSmall);
    EXPECT_FALSE(shoot->IsInvoking("BiggerEnd"));
    EXPECT_FALSE(shoot->IsInvoking("SmallerEnd"));
    world.Run(1.1f);
    ExpectVec(Scale(), shoot->originSize);
    world.Run(5.f);
    ExpectVec(Scale(), shoot->originSize);
}

// The mirror of the previous case: Bigger during a shrink brings the scale back to originSize and
// sets neither flag.
TEST_F(RunBuffTest, GrowWhileSmallOnlyEndsTheShrink) {
    shoot->Smaller(5.f);
    EXPECT_FLOAT_EQ(world.movement->speed, world.movement->festSpeed);
    world.Run(1.1f);
    ExpectVec(Scale(), shoot->originSize * shoot->smallSize);
    shoot->Bigger(5.f);
    EXPECT_FALSE(shoot->isSmall);
    EXPECT_FALSE(shoot->isBig);
    world.Run(1.1f);
    ExpectVec(Scale(), shoot->originSize);
}

TEST_F(RunBuffTest, BoosterMovesUpSwellsStopsFiringAndSpeedsTheWorld) {
    // Taken before the booster moves the player, because the closing has to bring it back to this
    // height.
    const float y0 = world.player->transform().position().y;
    shoot->Booster(4.f);
    EXPECT_EQ(shoot->line->startColor(), (Color{0.f, 0.f, 1.f, 1.f}));
    EXPECT_TRUE(shoot->line->enabled());
    EXPECT_FLOAT_EQ(world.background->speed, world.background->festSpeed);
    // With the earlier bullets switched off, any bullet found after the run must have been fired
    // during the booster.
    for (GameObject* b : Bullets()) b->SetActive(false);
    world.Run(1.1f);
    EXPECT_FLOAT_EQ(world.player->transform().position().y, 0.f);
    ExpectVec(Scale(), {2.4f, 2.4f, 2.f});
    EXPECT_TRUE(Bullets().empty()) << "no firing while boosting";
    EXPECT_TRUE(shoot->IsBooster());

    // Size pickups do nothing now.
    shoot->Bigger(5.f);
    shoot->Smaller(5.f);
    // All four flags are checked: isBig and isSmall mark the buff, while bigGo and smallGo would
    // mean that a size animation had begun and was working against the booster's own scale.
    EXPECT_FALSE(shoot->isBig || shoot->isSmall || shoot->bigGo || shoot->smallGo);

    world.Run(3.f);  // 4.1 s: the closing animation runs
    EXPECT_TRUE(shoot->boosterEnd);
    EXPECT_FLOAT_EQ(world.background->speed, world.background->normalSpeed);
    EXPECT_FALSE(world.spawner->IsInvoking("Spawn")) << "spawning stops while closing";
    // The closing takes about a second after the 4 s countdown, so at 5.2 s everything should be
    // back in place.
    world.Run(1.1f);
    EXPECT_FALSE(shoot->IsBooster());
    // Either state is fine. If a shot has just been fired, canShoot is false for the moment and
    // CanShootAgain is pending; with both missing, firing would stay blocked.
    EXPECT_TRUE(shoot->canShoot || shoot->IsInvoking("CanShootAgain")) << "firing resumes";
    EXPECT_NEAR(world.player->transform().position().y, y0, 1e-4f);
    ExpectVec(Scale(), shoot->originSize);
    EXPECT_FALSE(shoot->line->enabled());
    EXPECT_GT(world.CountTag("Obstacle"), 0) << "a row comes at once";
}

TEST_F(RunBuffTest, BoosterTakenDuringItsClosingReopensFromThePointReached) {
    shoot->SuperBooster(2.f);
    EXPECT_EQ(shoot->line->startColor(), (Color{1.f, 0.f, 0.f, 1.f}));
    world.Run(2.02f);
    ASSERT_TRUE(shoot->boosterEnd);
    world.Run(0.3f);
    const float reached = shoot->boosterStartTimer;
    EXPECT_NEAR(reached, 0.3f, 0.03f);
    // Clears any spawning already scheduled, so the later check on Spawn can be true just through
    // the second Booster call.
    world.spawner->CancelInvoke();
    shoot->Booster(2.f);
    EXPECT_TRUE(shoot->boosterStart);
    EXPECT_FALSE(shoot->boosterEnd);
    EXPECT_FLOAT_EQ(shoot->boosterStartTimer, 1.f - reached);
    EXPECT_TRUE(world.spawner->IsInvoking("Spawn")) << "rows restart at booster pace";
    EXPECT_FLOAT_EQ(world.background->speed, world.background->normalSpeed) << "but the background does not";
    EXPECT_TRUE(shoot->IsInvoking("BoosterEnd"));
    // From 0.7 the opening needs about 0.3 s more, so 0.4 s is enough to reach the top.
    world.Run(0.4f);
    EXPECT_FLOAT_EQ(world.player->transform().position().y, 0.f);
    world.Run(1.7f);
    EXPECT_TRUE(shoot->boosterEnd) << "the new countdown of 2 s ran out";
}

// The booster takes over from a half-grown player. The pending BiggerEnd has to go as well, or it
// would come due at 5 s and start a size change that belongs to no buff.
TEST_F(RunBuffTest, BoosterCancelsSizeBuffs) {
    shoot->Bigger(5.f);
    world.Run(0.5f);
    shoot->Booster(3.f);
    EXPECT_FALSE(shoot->isBig || shoot->bigGo || shoot->bigEnd);
    EXPECT_FALSE(shoot->IsInvoking("BiggerEnd"));
    EXPECT_FLOAT_EQ(world.movement->speed, world.movement->normalSpeed);
    world.Run(1.1f);
    ExpectVec(Scale(), {2.4f, 2.4f, 2.f});
}

// 0.3 s is more than ten frames, so the trail has reached its limit of ten points. Point 0 is the
// newest and sits at the line's own x; each later point is older and has sunk further. The small
// margin allows for rounding.
TEST_F(RunBuffTest, TrailKeepsTheLastTenStepsSinking) {
    shoot->Booster(5.f);
    world.Run(0.3f);
    ASSERT_EQ(shoot->line->positionCount(), 10);
    EXPECT_FLOAT_EQ(shoot->line->GetPosition(0).x, shoot->line->transform().position().x);
    for (int i = 1; i < 10; ++i)
        EXPECT_LT(shoot->line->GetPosition(i).y, shoot->line->GetPosition(i - 1).y + 1e-6f);
}

TEST_F(RunBuffTest, ReplayClearsBuffsAndGivesThePowerBack) {
    shoot->ThreeBullets(5.f);
    shoot->PowerUp(5.f);
    shoot->Magnatic(5.f);
    shoot->Bomb(5.f);
    // After Bomb, shoot->bullet is the bomb, so the normal bullet has to be read from
    // beforeBullet.
    GameObject* normal = shoot->beforeBullet;
    shoot->BuffInit();
    EXPECT_FALSE(shoot->threeBullets || shoot->powerUp || shoot->isMagnatic);
    EXPECT_EQ(shoot->bullet, normal);
    EXPECT_EQ(UserData::Instance()->mShootPower, 5);
    // A power pickup before the old end call would have run must not add the power twice.
    shoot->PowerUp(5.f);
    world.Run(5.1f);
    EXPECT_EQ(UserData::Instance()->mShootPower, 5);
}

// The record outlives the scene, but the end call scheduled in the scene does not get its 5 s. The
// added 10 must therefore be returned as the scene goes. After HomeButton the fixture's shoot
// belongs to the old scene, so just UserData is read.
TEST_F(RunBuffTest, LeavingTheSceneMidPowerGivesThePowerBack) {
    shoot->PowerUp(5.f);
    ASSERT_EQ(UserData::Instance()->mShootPower, 15);
    world.gm->HomeButton();
    world.Tick();
    world.Tick();
    EXPECT_EQ(UserData::Instance()->mShootPower, 5);
}

struct KindCase {
    int type;
    // A pointer to a bool member of Shoot, read as shoot->*flag, lets one test body check a
    // different buff for each case.
    bool Shoot::*flag;
};

// Inherits the cleared world from RunBuffTest and adds the parameter, so each kind of pickup
// starts from the same state.
class RunPickupTest : public RunBuffTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(RunPickupTest, TouchingThePlayerHandsTheBuffOverAndIsGone) {
    GameObject* tmpl = world.MakePowerUpTemplate(GetParam().type, 3.f);
    GameObject* pickup =
        Instantiate(*tmpl, world.player->transform().position() + Vector3{0.f, 1.5f, 0.f}, 0.f);
    // The pickup is destroyed when taken, so the raw pointer cannot be used to ask about it. The
    // ref can be tested afterwards and turns false once the object is gone.
    auto ref = pickup->ref();
    world.Tick();
    // Puts the pickup back at a known distance after its first Tick. At 10 units per second, 0.2 s
    // covers 2 units, more than the 1.2 up to the player.
    pickup->transform().setPosition(world.player->transform().position() + Vector3{0.f, 1.2f, 0.f});
    world.Run(0.2f);  // 10 units per second onto the player
    EXPECT_FALSE(ref);
    EXPECT_TRUE(shoot->*GetParam().flag);
}

// The pickup is created after the death because dying clears some kinds from the scene. In 0.4 s
// it falls about 4 units from 1.2 above the player, so it passes right through and ends below
// without handing anything over.
TEST_P(RunPickupTest, TheWreckOfADeadCharacterTakesNothingAndThePickupFallsOn) {
    const Vector3 sizeBefore = Scale();
    world.gm->EndPanelActivation();
    world.Tick();
    GameObject* tmpl = world.MakePowerUpTemplate(GetParam().type, 3.f);
    GameObject* pickup =
        Instantiate(*tmpl, world.player->transform().position() + Vector3{0.f, 1.5f, 0.f}, 0.f);
    auto ref = pickup->ref();
    world.Tick();
    pickup->transform().setPosition(world.player->transform().position() + Vector3{0.f, 1.2f, 0.f});
    world.Run(0.4f);
    ASSERT_TRUE(ref) << "still falling";
    EXPECT_LT(pickup->transform().position().y, world.player->transform().position().y);
    EXPECT_FALSE(shoot->*GetParam().flag);

    // Revived, the character is as it was at death and no row comes inside the two-second grace.
    world.gm->Revive();
    world.Run(1.9f);
    ExpectVec(Scale(), sizeBefore);
    EXPECT_FALSE(shoot->isBooster);
    EXPECT_EQ(world.CountTag("Obstacle"), 0);
}

// Kinds 3 and 4 share isBooster. The two buffs applied directly in the next test show in
// shootSpeed and bullet, so they are checked there by value.
INSTANTIATE_TEST_SUITE_P(Kinds, RunPickupTest,
                         ::testing::Values(KindCase{0, &Shoot::threeBullets}, KindCase{2, &Shoot::powerUp},
                                           KindCase{3, &Shoot::isBooster}, KindCase{4, &Shoot::isBooster},
                                           KindCase{5, &Shoot::isBig}, KindCase{6, &Shoot::isSmall},
                                           KindCase{8, &Shoot::isMagnatic}));

TEST_F(RunBuffTest, FastFireAndBombPickupsChangeTheFiring) {
    PowerUp::Apply(*shoot, PowerUp::PowerupType::FesterShoot, 1.f);
    EXPECT_FLOAT_EQ(shoot->shootSpeed, 0.01f);
    PowerUp::Apply(*shoot, PowerUp::PowerupType::Bomb, 1.f);
    EXPECT_EQ(shoot->bullet, shoot->bombBullet);
}

// The first pickup stands still far above the field, so nothing can touch it and just its age can
// remove it: present at 9.9 s, gone at 10.1 s. The second is removed by a block, and isMagnatic
// stays false because that contact hands over no buff.
TEST_F(RunBuffTest, UntakenPickupIsGoneAfterTenSecondsOrOnABlock) {
    GameObject* tmpl = world.MakePowerUpTemplate(8, 3.f);
    GameObject* a = Instantiate(*tmpl, Vector3{0.f, 200.f, 0.f}, 0.f);
    a->GetComponent<PowerUp>()->speed = 0.f;
    auto aRef = a->ref();
    world.Run(9.9f);
    EXPECT_TRUE(aRef);
    world.Run(0.2f);
    EXPECT_FALSE(aRef);

    GameObject* b = Instantiate(*tmpl, Vector3{0.f, 3.f, 0.f}, 0.f);
    auto bRef = b->ref();
    world.Tick();
    // The pickup has moved during its first Tick, so it is put back to where the block is about to
    // appear.
    b->transform().setPosition({0.f, 3.f, 0.f});
    world.MakeBlock({0.f, 3.f, 0.f}, 10.f);
    world.Tick();
    world.Tick();
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(shoot->isMagnatic);
}

}  // namespace
