// Tokens: placement, the magnet's pull, pickup and payment; the clean-up zones and timed destruction.
#include <gtest/gtest.h>

#include <cmath>

#include "RunWorld.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/UserData.h"
#include "game/run/DestroyTime.h"
#include "game/run/GameManager.h"
#include "game/run/MemoryPool.h"
#include "game/run/ObjectDestroyer.h"
#include "game/run/PlayerMovement.h"
#include "game/run/PoolData.h"
#include "game/run/ScoreManager.h"
#include "game/run/Shoot.h"
#include "game/run/Spawner.h"
#include "game/run/Token.h"

using namespace engine;

namespace {

// Each test gets its own RunWorld with the full run scene loaded. The helpers differ in how much
// of the token's own behaviour they leave in place, from the x it picks itself (SpawnToken) to no
// fall at all (StillToken).
class RunTokenTest : public ::testing::Test {
protected:
    void SetUp() override { world.Load(); }

    // As the spawner does: placed, then activated (the token then picks its own x).
    Token* SpawnToken(Vector3 pos = {0.f, 5.f, 0.f}) {
        GameObject* obj = world.pool->GetObject(world.tokenTemplate);
        obj->transform().setPosition(pos);
        obj->SetActive(true);
        return obj->GetComponent<Token>();
    }

    // A token put at an exact point after it placed itself.
    Token* TakeToken(Vector3 pos = {0.f, 5.f, 0.f}) {
        Token* token = SpawnToken(pos);
        // Activation has just overwritten x, so the position must be set a second time, after
        // SetActive.
        token->transform().setPosition(pos);
        return token;
    }

    // A token held still at a point, the magnet on, to measure the pull alone.
    Token* StillToken(Vector3 pos) {
        Token* token = TakeToken();
        token->transform().setPosition(pos);
        // Without the fall, any movement left comes from the pull. The magnet itself is switched
        // on by the test, through world.shoot->isMagnatic.
        token->speed = 0.f;
        return token;
    }

    RunWorld world;
};

TEST_F(RunTokenTest, PlacedAcrossThePlayersBand) {
    for (float width : {3.5f, 4.5f}) {
        world.movement->mapWidth = width;
        float widest = 0.f;
        for (int i = 0; i < 100; ++i) {
            Token* token = SpawnToken();
            widest = std::max(widest, std::abs(token->transform().position().x));
            EXPECT_FLOAT_EQ(token->transform().position().y, 5.f);
            token->gameObject().SetActive(false);
        }
        EXPECT_LE(widest, width);
        // The lower limit shows that the band is really used. If x is spread evenly, the chance
        // that 100 draws all stay under 0.8 of the width is 0.8^100, about 2e-10, and RunWorld
        // seeds Random with a fixed number.
        EXPECT_GT(widest, width * 0.8f);
    }
}

// With a power of 1 the expected speed is 1 / distance: 1 / 5 = 0.2 and 1 / 0.5 = 2.
struct PullCase {
    float distance;
    float unitsPerSecond;
};

class RunMagnetTest : public RunTokenTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(RunMagnetTest, PullIsPowerOverDistance) {
    world.shoot->isMagnatic = true;
    world.shoot->magnagicPower = 1.f;
    const Vector3 playerPos = world.player->transform().position();
    Token* token = StillToken(playerPos + Vector3{GetParam().distance, 0.f, 0.f});
    world.Tick();  // one physics step of 0.02 s
    // The token is level with the player, so the whole pull shows in x. From 5 units one step
    // covers 0.2 * 0.02 = 0.004, from 0.5 units 2 * 0.02 = 0.04.
    const float moved = GetParam().distance - (token->transform().position().x - playerPos.x);
    EXPECT_NEAR(moved, GetParam().unitsPerSecond * 0.02f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Distances, RunMagnetTest,
                         ::testing::Values(PullCase{5.f, 0.2f}, PullCase{0.5f, 2.f}));

TEST_F(RunTokenTest, NoPullAtZeroDistance) {
    world.shoot->isMagnatic = true;
    const Vector3 at = world.player->transform().position();
    Token* token = StillToken(at);
    world.gm->gameIsOver = true;  // the pickup itself is not the point here
    world.Tick();
    const Vector3 p = token->transform().position();
    // Dividing the power by a distance of zero would put NaN into the position. NaN also fails the
    // equality below, but this check names the cause.
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y));
    EXPECT_EQ(p, at);
}

TEST_F(RunTokenTest, PickupCountsAndPaysOnceThenReturnsToThePool) {
    // UserData is a singleton with a balance of its own, so the test compares the change in gold
    // and not a total.
    const int gold = UserData::Instance()->mGold;
    Token* token = TakeToken(world.player->transform().position() + Vector3{0.f, 2.f, 0.f});
    world.Run(0.3f);  // falls 10 units per second onto the player
    EXPECT_EQ(world.score->token, 1);
    EXPECT_EQ(UserData::Instance()->mGold, gold + 1);
    EXPECT_FALSE(token->sprRenderer->enabled());
    EXPECT_TRUE(token->gameObject().activeSelf()) << "the effect plays for 2 s first";

    // Picked up: neither pulled nor picked up again.
    world.shoot->isMagnatic = true;
    token->speed = 0.f;
    // With no fall and only 0.3 units from the player's centre, a second pull or pickup is all
    // that could change the position or the count.
    token->transform().setPosition(world.player->transform().position() + Vector3{0.f, 0.3f, 0.f});
    const Vector3 at = token->transform().position();
    world.Tick();
    EXPECT_EQ(token->transform().position(), at);
    EXPECT_EQ(world.score->token, 1);
    world.Run(1.9f);  // 2 s after the pickup
    // Contact comes 0.12 to 0.14 s into the fall, so the 2 s effect ends near 2.13 s. The clock
    // now stands at 0.3 + 0.02 + 1.9 = 2.22 s.
    EXPECT_FALSE(token->gameObject().activeSelf());

    // Back from the pool it shows and collides again.
    Token* again = SpawnToken();
    // The pool reuses the freed instance, so whatever the pickup switched off must be switched on
    // again by activation.
    EXPECT_EQ(again, token);
    EXPECT_TRUE(again->sprRenderer->enabled());
    EXPECT_TRUE(again->GetComponent<Collider2D>()->enabled());
}

TEST_F(RunTokenTest, AfterDeathATokenIsNeitherCountedNorPaid) {
    world.gm->gameIsOver = true;
    const int gold = UserData::Instance()->mGold;
    // No token is needed here: the game-over check sits behind IncrementToken, and it guards the
    // count and the gold together.
    world.score->IncrementToken();
    EXPECT_EQ(world.score->token, 0);
    EXPECT_EQ(UserData::Instance()->mGold, gold);
}

TEST_F(RunTokenTest, TokenMeetingABlockIsLost) {
    Token* token = TakeToken({0.f, 2.f, 0.f});
    token->transform().setPosition({0.f, 2.f, 0.f});
    // Both sit 6 units above the player, and two ticks of falling cover only 0.4, so the token
    // cannot have gone through a pickup.
    world.MakeBlock({0.f, 2.f, 0.f}, 10.f);
    world.Tick();
    world.Tick();
    EXPECT_FALSE(token->gameObject().activeSelf());
    EXPECT_EQ(world.score->token, 0);
}

TEST_F(RunTokenTest, FallsTwiceAsFastDuringTheBooster) {
    Token* token = TakeToken();
    const float y0 = token->transform().position().y;
    world.Tick();
    EXPECT_NEAR(token->transform().position().y, y0 - 0.2f, 1e-4f);
    world.shoot->isBooster = true;
    world.Tick();
    // The flag acts on a token already falling: 0.2 in the first step, then 0.4 in the second, 0.6
    // in all.
    EXPECT_NEAR(token->transform().position().y, y0 - 0.6f, 1e-4f);
}

TEST(RunZoneTest, ZoneFlagsDecideWhatIsRemoved) {
    RunWorld world;
    world.Load();
    GameObject* zoneObj = GameObject::Create("Zone");
    // This zone has no collider, so physics never calls it; the test hands it each object's
    // collider directly.
    auto* zone = zoneObj->AddComponent<ObjectDestroyer>();
    zone->destroyObstacle = true;
    zone->destroyBullet = true;

    GameObject* block = world.MakeBlock({9.f, 9.f, 0.f}, 10.f);
    // Blocks and power-ups are destroyed, not pooled, so their raw pointers cannot be checked
    // afterwards. The ref turns false once the object is gone.
    auto blockRef = block->ref();
    GameObject* token = world.pool->GetObject(world.tokenTemplate);
    token->SetActive(true);
    GameObject* bullet = world.pool->GetObject(world.bulletTemplate);
    bullet->SetActive(true);
    GameObject* bomb = world.pool->GetObject(world.bombTemplate);
    bomb->SetActive(true);
    GameObject* powerUp = Instantiate(*world.MakePowerUpTemplate(7, 5.f), Vector3{-9.f, 9.f, 0.f}, 0.f);
    auto powerUpRef = powerUp->ref();
    world.Tick();

    for (GameObject* obj : {block, token, bullet, bomb, powerUp})
        zone->OnTriggerEnter2D(*obj->GetComponent<Collider2D>());
    // Destruction is checked only after another tick. The power-up's 5 s are far from over, so the
    // zone must have removed it.
    world.Tick();
    EXPECT_FALSE(blockRef);
    EXPECT_FALSE(token->activeSelf());
    EXPECT_FALSE(powerUpRef) << "a power-up that leaves the field goes too";
    EXPECT_TRUE(bullet->activeSelf()) << "the obstacle flag takes precedence";
    EXPECT_TRUE(bomb->activeSelf());

    // The bullet flag was set all along and takes effect only now. Pooled objects are switched off
    // inside the call, so no tick is needed.
    zone->destroyObstacle = false;
    zone->OnTriggerEnter2D(*bullet->GetComponent<Collider2D>());
    zone->OnTriggerEnter2D(*bomb->GetComponent<Collider2D>());
    EXPECT_FALSE(bullet->activeSelf());
    EXPECT_FALSE(bomb->activeSelf()) << "bomb bullets go back to their pool as bullets do";
}

TEST(RunZoneTest, BulletsLeavingTheTopGoBackToThePool) {
    RunWorld world;
    world.Load();
    for (GameObject* tmpl : {world.bulletTemplate, world.bombTemplate}) {
        GameObject* bullet = world.pool->GetObject(tmpl);
        bullet->transform().setPosition({0.f, 8.f, 0.f});
        bullet->SetActive(true);
        // The zone's lower edge is at 10, so a bullet touches it after about 1.8 units, or 0.12 s.
        // The 0.3 s run covers 4.5 units.
        world.Run(0.3f);  // 15 units per second into the zone at 10.5
        EXPECT_FALSE(bullet->activeSelf()) << tmpl->name();
    }
}

TEST(RunZoneTest, PowerUpsFallingOutOfTheFieldAreRemoved) {
    RunWorld world;
    world.Load();
    GameObject* powerUp = Instantiate(*world.MakePowerUpTemplate(2, 5.f), Vector3{0.f, -8.f, 0.f}, 0.f);
    powerUp->transform().setPosition({6.f, -8.f, 0.f});  // clear of the player, 2 units above the zone
    auto ref = powerUp->ref();
    world.Run(0.5f);  // 10 units per second: long before its own 10 seconds are up
    EXPECT_FALSE(ref);
}

// Over a long bomb buff with nothing to hit, the pool's bomb copies stay at what is in flight at once:
// each copy that leaves the top comes back to be fired again.
TEST(RunZoneTest, BombFireWithNothingToHitKeepsThePoolSmall) {
    RunWorld world;
    world.Load();
    world.gm->GameStart();
    world.Tick();
    // Stopping the scheduled spawns and then destroying the blocks already out leaves the bombs
    // nothing to hit. The tick before lets the started game get going first.
    world.spawner->CancelInvoke();
    for (GameObject* b : FindGameObjectsWithTag("Obstacle")) Destroy(b);
    // The buff must outlast the 65 s the test runs.
    world.shoot->Bomb(1000.f);
    auto copies = [&world] { return world.pool->m_mapPool.at(world.bombTemplate)->m_lstObject.size(); };
    world.Run(5.f);
    // A bomb needs only about a second to reach the top, so after 5 s the number of copies has
    // settled and any later growth means copies are not coming back.
    const size_t early = copies();
    world.Run(60.f);
    // Without this, a game that never fired could pass on equal counts.
    EXPECT_GT(early, 0u);
    EXPECT_EQ(copies(), early);
}

TEST(RunDestroyTimeTest, DestroysItsObjectAfterTheDelay) {
    RunWorld world;
    ObjectRef<GameObject> ref;
    world.LoadBare([&](RunWorld&) {
        GameObject* fx = GameObject::Create("Effect");
        // The delay is set while the scene is being built, before the component starts. LoadBare
        // ticks with zero time, so the full second is still ahead when Run begins.
        fx->AddComponent<DestroyTime>()->mDestroyTime = 1.f;
        ref = fx->ref();
    });
    world.Run(0.9f);
    EXPECT_TRUE(ref);
    world.Run(0.2f);
    EXPECT_FALSE(ref);
}

}  // namespace
