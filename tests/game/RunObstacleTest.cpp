// Blocks: their numbers, hits, the bomb line, contact with the player and the colour bands.
#include <gtest/gtest.h>

#include <limits>

#include "RunWorld.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/data/UserData.h"
#include "game/run/ColorManager.h"
#include "game/run/GameManager.h"
#include "game/run/MemoryPool.h"
#include "game/run/Obstacle.h"
#include "game/run/ScoreManager.h"
#include "game/run/Shoot.h"
#include "game/run/Spawner.h"

using namespace engine;

namespace {

// Loads a full run, starts it, then stops the firing and the row spawning, so a test meets the
// blocks and projectiles it makes itself. Most tests call OnTriggerEnter2D directly, which fixes
// the order of hits within a frame. The later ones let frames run, so that the engine's physics or
// the real firing delivers the contact.
class RunObstacleTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Load();
        world.gm->GameStart();
        world.shoot->setEnabled(false);  // tests fire by hand unless they say otherwise
        world.spawner->CancelInvoke();   // no rows of its own
        // Destroy takes effect with the frame, so the Tick below is needed before the blocks left
        // by loading and starting are really gone.
        for (GameObject* b : FindGameObjectsWithTag("Obstacle")) Destroy(b);
        world.Tick();
        // The hit numbers in the tests build on this power: a block of 12 goes to 7, then 2, then
        // bursts.
        UserData::Instance()->mShootPower = 5;
        world.score->score = 0;
    }

    // The Tick comes before hp is written because a block works out its own starting number, with
    // a random spread, in its first frame. Set earlier, the exact number the test asks for would
    // be overwritten.
    Obstacle* Block(Vector3 pos, int hp) {
        GameObject* obj = world.MakeBlock(pos, static_cast<float>(hp));
        auto* block = obj->GetComponent<Obstacle>();
        block->movementSpeed = 0.f;  // stays where it is put
        world.Tick();
        block->hp = hp;
        return block;
    }

    // A live projectile of the given template, as the firing hands them out.
    Collider2D& Projectile(GameObject* tmpl) {
        // The pool hands the same copy out again until it is activated, so SetActive is what makes
        // two calls in a row give two projectiles. The copy is moved first, so that it does not
        // become active on top of a block.
        GameObject* obj = world.pool->GetObject(tmpl);
        obj->transform().setPosition({0.f, -20.f, 0.f});  // out of everything's way
        obj->SetActive(true);
        return *obj->GetComponent<Collider2D>();
    }

    std::string Shown(Obstacle* block) { return block->hpText->text(); }

    RunWorld world;
};

TEST_F(RunObstacleTest, EachHitTakesThePowerOffUntilTheBlockBursts) {
    Obstacle* block = Block({0.f, 2.f, 0.f}, 12);
    // The ref turns false once the object is destroyed. The raw pointer must not be used after the
    // Tick that removes the block.
    auto ref = block->gameObject().ref();
    Collider2D& first = Projectile(world.bulletTemplate);
    block->OnTriggerEnter2D(first);
    EXPECT_FALSE(first.gameObject().activeSelf()) << "the bullet goes back to the pool";
    EXPECT_EQ(block->hp, 7);
    EXPECT_EQ(Shown(block), "7");
    EXPECT_EQ(world.score->score, 5);
    block->OnTriggerEnter2D(Projectile(world.bulletTemplate));
    EXPECT_EQ(Shown(block), "2");
    EXPECT_EQ(world.score->score, 10);
    block->OnTriggerEnter2D(Projectile(world.bulletTemplate));
    // The last hit has power 5 but finds only 2 left, so it scores 2: 5 + 5 + 2 = 12.
    EXPECT_EQ(world.score->score, 12) << "a block yields exactly its starting number";
    world.Tick();
    EXPECT_FALSE(ref);
}

// Subtracting the lowest 32-bit value from 12 gives 2147483660, which is above the limit of
// 2147483647, so hp stops at the limit. The score goes from 0 to the lowest value, which still
// fits.
TEST_F(RunObstacleTest, AHugeNegativePowerNeitherWrapsTheNumberNorTheScore) {
    // A shot power from a wild table value: the numbers stop at their bounds instead of wrapping.
    UserData::Instance()->mShootPower = std::numeric_limits<int32_t>::min();
    Obstacle* block = Block({0.f, 2.f, 0.f}, 12);
    block->OnTriggerEnter2D(Projectile(world.bulletTemplate));
    EXPECT_EQ(block->hp, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(world.score->score, std::numeric_limits<int32_t>::min());
}

// The boundary case: 5 - 5 = 0 already counts as burst, so no block is left standing with a 0 on
// it.
TEST_F(RunObstacleTest, PowerEqualToTheNumberBurstsAtOnce) {
    Obstacle* block = Block({0.f, 2.f, 0.f}, 5);
    auto ref = block->gameObject().ref();
    block->OnTriggerEnter2D(Projectile(world.bulletTemplate));
    EXPECT_EQ(world.score->score, 5);
    world.Tick();
    EXPECT_FALSE(ref);
}

// A burst block exists until the frame ends, so physics can still report another contact with it.
// The second call must neither score again nor use up the bullet, which stays active to hit
// something else.
TEST_F(RunObstacleTest, ABurstBlockTakesNoSecondHitInTheSameFrame) {
    Obstacle* block = Block({0.f, 2.f, 0.f}, 4);
    block->OnTriggerEnter2D(Projectile(world.bulletTemplate));
    Collider2D& late = Projectile(world.bulletTemplate);
    block->OnTriggerEnter2D(late);
    EXPECT_EQ(world.score->score, 4);
    EXPECT_TRUE(late.gameObject().activeSelf());
}

// One bullet can overlap two blocks in the same step. The first hit deactivates it, and the second
// block must ignore an inactive projectile, so only the first goes from 50 to 45.
TEST_F(RunObstacleTest, ABulletSpendsItselfOnOneBlockOnly) {
    Obstacle* a = Block({0.f, 2.f, 0.f}, 50);
    Obstacle* b = Block({0.5f, 2.f, 0.f}, 50);
    Collider2D& shot = Projectile(world.bulletTemplate);
    a->OnTriggerEnter2D(shot);
    b->OnTriggerEnter2D(shot);
    EXPECT_EQ(a->hp, 45);
    EXPECT_EQ(b->hp, 50);
}

// Three blocks share y = 2 and a fourth sits three units higher. One contact with the left block
// bursts all three and scores their full numbers, 30 + 20 + 7 = 57, whatever the shot power is.
// The 9 above is neither scored nor destroyed.
TEST_F(RunObstacleTest, ABombBurstsTheWholeLineAndNothingElse) {
    Obstacle* left = Block({-3.f, 2.f, 0.f}, 30);
    Obstacle* mid = Block({0.f, 2.f, 0.f}, 20);
    Obstacle* right = Block({3.f, 2.f, 0.f}, 7);
    Obstacle* above = Block({0.f, 5.f, 0.f}, 9);
    auto l = left->gameObject().ref(), m = mid->gameObject().ref(), r = right->gameObject().ref();
    auto a = above->gameObject().ref();
    Collider2D& bomb = Projectile(world.bombTemplate);
    left->OnTriggerEnter2D(bomb);
    EXPECT_FALSE(bomb.gameObject().activeSelf());
    EXPECT_EQ(world.score->score, 57);
    world.Tick();
    EXPECT_FALSE(l);
    EXPECT_FALSE(m);
    EXPECT_FALSE(r);
    EXPECT_TRUE(a);
}

// The same contact has two outcomes. In the booster the block bursts, pays its whole 15 and the
// run goes on; otherwise the run ends and the block is left in place. The player's collider is
// passed in by hand, so the positions play no part.
TEST_F(RunObstacleTest, TouchingThePlayerEndsTheRunUnlessBoosting) {
    Obstacle* block = Block({3.f, 2.f, 0.f}, 15);
    auto ref = block->gameObject().ref();
    Collider2D& playerCollider = *world.player->GetComponent<Collider2D>();
    world.shoot->isBooster = true;
    block->OnTriggerEnter2D(playerCollider);
    EXPECT_FALSE(world.gm->gameIsOver);
    EXPECT_EQ(world.score->score, 15);
    world.Tick();
    EXPECT_FALSE(ref);

    world.shoot->isBooster = false;
    Obstacle* next = Block({3.f, 2.f, 0.f}, 15);
    auto nextRef = next->gameObject().ref();
    next->OnTriggerEnter2D(playerCollider);
    EXPECT_TRUE(world.gm->gameIsOver);
    world.Tick();
    EXPECT_TRUE(nextRef) << "the block that killed stays";
}

// Uses MakeBlock rather than Block, which would set the speed to zero. Touching takes 2.1 / 5 =
// 0.42 s, so 0.8 s leaves a margin, and the single vibration shows that the contact is handled
// once although frames go on afterwards.
TEST_F(RunObstacleTest, AFallingBlockReachesThePlayerThroughTheEngine) {
    world.player->transform().setPosition({0.f, -4.f, 0.f});
    world.MakeBlock({0.f, -1.f, 0.f}, 50.f);  // falls at 250 × 0.02 = 5 units per second
    world.Run(0.8f);                          // 5 units per second: 2.1 units to touch
    EXPECT_TRUE(world.gm->gameIsOver);
    EXPECT_EQ(world.platform.vibrations.size(), 1u);
}

// The number of bullets that land in a second is left open. What must hold is that each takes
// exactly 5, so the loss is a multiple of 5, and that the score equals the loss.
TEST_F(RunObstacleTest, FiredBulletsWearABlockDown) {
    world.shoot->setEnabled(true);
    Obstacle* block = Block({0.f, 1.f, 0.f}, 999);
    block->movementSpeed = 0.f;
    world.Run(1.f);
    EXPECT_LT(block->hp, 999);
    EXPECT_EQ((999 - block->hp) % 5, 0);
    EXPECT_EQ(world.score->score, 999 - block->hp);
}

// Normal speed covers 5 units in one second, the booster the same 5 in half a second. The
// tolerances allow for about 0.02 s of travel: 0.1 units at 5 per second and 0.2 at 10.
TEST_F(RunObstacleTest, FallsAtItsSpeedAndTwiceAsFastInTheBooster) {
    Obstacle* block = Block({3.f, 4.f, 0.f}, 50);  // beside the player's column
    block->movementSpeed = 250.f;
    const float y0 = block->transform().position().y;
    world.Run(1.f);
    EXPECT_NEAR(block->transform().position().y, y0 - 5.f, 0.11f);
    world.shoot->isBooster = true;
    const float y1 = block->transform().position().y;
    world.Run(0.5f);
    EXPECT_NEAR(block->transform().position().y, y1 - 5.f, 0.21f);
}

// The curve value applies at the curve's start, and the test makes its end three times as high.
// The score picks the place on the curve; lo and hi are inclusive bounds for the resulting number.
struct StartCase {
    float curve;
    int score;
    int lo, hi;
};

class RunBlockNumberTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(RunBlockNumberTest, StartingNumberSpreadsAroundTheCurveAndIsClamped) {
    RunWorld world;
    world.Load();
    world.score->score = GetParam().score;
    std::vector<Obstacle*> blocks;
    // The starting number is random, so 40 blocks are sampled per case. They stand 3 units apart
    // from y = 100 upwards, clear of each other and of the player.
    for (int i = 0; i < 40; ++i) {
        GameObject* obj = world.MakeBlock({i * 0.01f, 100.f + i * 3.f, 0.f}, 0.f);
        auto* ob = obj->GetComponent<Obstacle>();
        ob->hpCurve = FloatCurve{{0.f, GetParam().curve}, {1.f, GetParam().curve * 3.f}};
        blocks.push_back(ob);
    }
    // The blocks read the score and their curve in this first frame, so both have to be set before
    // it.
    world.Tick();
    for (Obstacle* ob : blocks) {
        EXPECT_GE(ob->hp, GetParam().lo);
        EXPECT_LE(ob->hp, GetParam().hi);
        EXPECT_EQ(ob->hpText->text(), std::to_string(ob->hp));
    }
}

// Both middle cases fit a spread of 0.77 times the base, rounded: 7.7 gives 8, so 2 to 18, and
// 15.4 gives 15, so 5 to 35.
INSTANTIATE_TEST_SUITE_P(Curves, RunBlockNumberTest,
                         ::testing::Values(StartCase{0.f, 0, 1, 1},         // curve 0: the lower clamp
                                           StartCase{1e9f, 0, 999, 999},    // huge: the upper clamp
                                           StartCase{10.f, 0, 2, 18},       // 10 ± round(7.7)
                                           StartCase{10.f, 5000, 5, 35}));  // at 0.5: base 20 ± 15

// Ties go to the even integer, unlike std::round, which would turn 2.5 into 3. NaN has to be
// caught before the conversion, because casting it to an integer is undefined.
TEST(RunRoundingTest, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(Obstacle::RoundToInt(2.5f), 2);
    EXPECT_EQ(Obstacle::RoundToInt(3.5f), 4);
    EXPECT_EQ(Obstacle::RoundToInt(-2.5f), -2);
    EXPECT_EQ(Obstacle::RoundToInt(7.7f), 8);
    EXPECT_EQ(Obstacle::RoundToInt(std::nanf("")), 0);
}

// The number picks a pair of neighbouring colours, and number / 30 says how far to blend. 15 gives
// 0.5 between colours 1 and 2, while 45 gives 1.5, clamped to 1, so the upper colour of its pair.
// Upper band limits are inclusive: 10 still blends colours 0 and 1, and 130 ends on colour 8 while
// 131 ends on 9.
TEST(RunColorTest, BandsBlendByNumberOverTransition) {
    RunWorld world;
    world.Load();
    ColorManager& c = *world.colors;
    EXPECT_EQ(c.ColorFor(15), Color::Lerp(c.colors[1], c.colors[2], 0.5f));
    EXPECT_EQ(c.ColorFor(10), Color::Lerp(c.colors[0], c.colors[1], 10.f / 30.f));
    EXPECT_EQ(c.ColorFor(45), c.colors[5]) << "t is the number over transition, clamped, in every band";
    EXPECT_EQ(c.ColorFor(131), c.colors[9]);
    EXPECT_EQ(c.ColorFor(130), c.colors[8]);

    SpriteRenderer* rend = world.player->GetComponentInChildren<SpriteRenderer>();
    c.Coloring(rend, 15);
    EXPECT_EQ(rend->color(), c.ColorFor(15));
    c.Coloring(nullptr, 15);  // nothing to colour: no effect
}

// A large number asks for a colour far beyond the three that are left and gets the last one. An
// empty palette has no last one, so the default colour comes back.
TEST(RunColorTest, ShortPaletteNeverReadsPastItsEnd) {
    RunWorld world;
    world.Load();
    world.colors->colors.resize(3);
    EXPECT_EQ(world.colors->ColorFor(500), world.colors->colors[2]);
    world.colors->colors.clear();
    EXPECT_EQ(world.colors->ColorFor(500), Color{});
}

}  // namespace
