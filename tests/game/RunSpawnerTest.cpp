// The spawner's pace, its level draws and power-up weights, and the scrolling background.
#include <gtest/gtest.h>

#include <set>

#include "RunWorld.h"
#include "engine/core/Random.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Camera.h"
#include "game/run/CameraResolution.h"
#include "game/run/DirectMoving.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerMovement.h"
#include "game/run/PowerUp.h"
#include "game/run/RepeatingBackground.h"
#include "game/run/ScoreManager.h"
#include "game/run/Shoot.h"
#include "game/run/Spawner.h"

using namespace engine;

namespace {

// Loads a full run without starting it, so rows come from the tests' own calls to Spawn and from
// the calls these schedule.
class RunSpawnerTest : public ::testing::Test {
protected:
    void SetUp() override { world.Load(); }
    // A row has five blocks; the integer division ignores an incomplete one.
    int Rows() const { return world.CountTag("Obstacle") / 5; }

    RunWorld world;
};

// The interval starts at 1 and loses 0.05 per row, so thirteen rows leave about 0.35. The exact
// comparisons pin the rounding of repeated float subtraction: the next step would give
// 0.299999833, below the floor of 0.3, so the interval stays where it is. Another type or a single
// multiplication could change these digits.
TEST_F(RunSpawnerTest, IntervalShrinksInSinglePrecisionAndSettlesAboveTheFloor) {
    for (int row = 1; row <= 13; ++row) world.spawner->Spawn();
    EXPECT_EQ(world.spawner->timeBetweenSpawns, 0.349999845f);
    EXPECT_EQ(world.spawner->timeBetweenSpawns - world.spawner->reduceTimeBy, 0.299999833f);
    world.spawner->Spawn();  // the fourteenth subtraction falls just below 0.3 and is refused
    EXPECT_EQ(world.spawner->timeBetweenSpawns, 0.349999845f);
}

// The interval is shortened before the next row is scheduled, so the wait is already 0.95 s and
// not 1 s. The checks at 0.92 s and 0.96 s enclose it.
TEST_F(RunSpawnerTest, EachRowSchedulesTheNextAtTheNewInterval) {
    world.spawner->Spawn();
    world.Tick();
    EXPECT_EQ(Rows(), 1);
    world.Run(0.92f);
    EXPECT_EQ(Rows(), 1);
    world.Run(0.04f);  // 0.95 s after the first
    EXPECT_EQ(Rows(), 2);
}

TEST_F(RunSpawnerTest, ARunThatIsOverEndsTheChain) {
    world.gm->gameIsOver = true;
    world.spawner->Spawn();
    world.Tick();
    EXPECT_EQ(Rows(), 0);
    EXPECT_FALSE(world.spawner->IsInvoking());
}

// The runs add up to 0.2, 0.26, 0.44 and 0.5 s, which puts one check on each side of the pickup at
// 0.2375 s and of the second row at 0.475 s.
TEST_F(RunSpawnerTest, DuringTheBoosterRowsAndPickupsComeTwiceAsOften) {
    world.shoot->isBooster = true;
    world.spawner->tokenFrequency = 1;
    world.spawner->Spawn();  // interval 0.95, halved to 0.475
    world.Tick();
    world.Run(0.2f);
    EXPECT_EQ(world.CountTag("Token"), 0);
    world.Run(0.06f);  // 0.2375 s: half an interval after the row
    EXPECT_EQ(world.CountTag("Token"), 1);
    world.Run(0.18f);
    EXPECT_EQ(Rows(), 1);
    world.Run(0.06f);
    EXPECT_EQ(Rows(), 2);
}

// A score of 1000 is past all three thresholds, yet each row raises the level by just one: 2, 3,
// 4, and the fourth call stays at 4. The band is set back to 3 by hand so that a second widening
// would show.
TEST_F(RunSpawnerTest, LevelRisesOneStepPerRowWithTheScore) {
    world.spawner->secondObstacleAfter = 100;
    world.spawner->thirdObstacleAfter = 200;
    world.spawner->forthObstacleAfter = 300;
    world.score->score = 1000;
    world.spawner->Spawn();
    EXPECT_EQ(world.spawner->levelObstacle, 2);
    EXPECT_FLOAT_EQ(world.movement->mapWidth, 4.5f);
    world.movement->mapWidth = 3.f;
    world.spawner->Spawn();
    EXPECT_EQ(world.spawner->levelObstacle, 3);
    EXPECT_FLOAT_EQ(world.movement->mapWidth, 3.f) << "only the first rise widens the band";
    world.spawner->Spawn();
    world.spawner->Spawn();
    EXPECT_EQ(world.spawner->levelObstacle, 4);
    world.spawner->ObstacleLevelInit();
    EXPECT_EQ(world.spawner->levelObstacle, 1);
}

TEST(RunZoomOutTest, FirstLevelRiseZoomsTheCameraOutOnce) {
    RunWorld world;
    world.Load([](RunWorld& w) {
        auto clip = std::make_shared<AnimationClip>("ZoomOutAnim");
        // The clip drives the base size from 7.1 to 8.5 in half a second, and the camera component
        // carries that value over to the real orthographic size, which is what the test reads.
        clip->SetCustomCurve(
            "",
            [](GameObject& cam, float size) { cam.GetComponent<CameraResolution>()->mBaseOthoSize = size; },
            {{0.f, 7.1f}, {0.5f, 8.5f}});
        auto* anim = w.camera->GetComponent<Animation>();
        anim->playAutomatically = false;
        anim->AddClip(clip);
    });
    world.spawner->secondObstacleAfter = 10;
    world.spawner->thirdObstacleAfter = 20;
    world.score->score = 30;
    world.spawner->Spawn();
    world.Run(0.6f);
    EXPECT_NEAR(world.camera->mCam->orthographicSize(), 8.5f, 1e-4f);
    // The 7.5 works as a marker: if the next rise played the clip again, the size would end at
    // 8.5.
    world.camera->mBaseOthoSize = 7.5f;  // moved on by something else
    world.spawner->Spawn();
    EXPECT_EQ(world.spawner->levelObstacle, 3);
    world.Run(0.6f);
    EXPECT_NEAR(world.camera->mCam->orthographicSize(), 7.5f, 1e-4f) << "no second zoom";
}

TEST_F(RunSpawnerTest, RowsComeFromTheSpawnerAndTokensFromThePool) {
    world.spawner->tokenFrequency = 1;
    world.spawner->Spawn();
    // The window of 0.6 s lies between the token at 0.475 s and the second row at 0.95 s, so
    // exactly five blocks and one token exist.
    world.Run(0.6f);
    auto blocks = FindGameObjectsWithTag("Obstacle");
    ASSERT_EQ(blocks.size(), 5u);
    auto tokens = FindGameObjectsWithTag("Token");
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_LE(std::abs(tokens[0]->transform().position().x), 3.5f);
    EXPECT_LT(tokens[0]->transform().position().y, 8.5f) << "falling from the spawner's height";
}

// Holds a level, the number of row templates available, and the complete set of indices that may
// be drawn.
struct LevelCase {
    int level, count;
    std::set<int> indices;
};

class RunLevelDrawTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(RunLevelDrawTest, DrawsExactlyTheseTemplates) {
    // The fixed seed makes the run repeatable, and with at most six possible indices 2000 draws
    // are practically sure to hit each one. Comparing whole sets catches both a stray index and
    // one that is never drawn.
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Spawner::RowIndexFor(GetParam().level, GetParam().count));
    EXPECT_EQ(seen, GetParam().indices);
}

// Level 4 draws from index 2 to the last: 2 to 7 of eight, 2 to 4 of five. Level 3 takes 2 to 4 of
// eight but only 2 of five. Without any template the answer is -1, which callers must not use as
// an index.
INSTANTIATE_TEST_SUITE_P(Levels, RunLevelDrawTest,
                         ::testing::Values(LevelCase{1, 8, {0}}, LevelCase{2, 8, {1}},
                                           LevelCase{3, 8, {2, 3, 4}}, LevelCase{4, 8, {2, 3, 4, 5, 6, 7}},
                                           LevelCase{3, 5, {2}}, LevelCase{4, 5, {2, 3, 4}},
                                           // Fewer than five: level 3 takes index 2 while it exists,
                                           // and a missing index falls back to the last template.
                                           LevelCase{3, 4, {2}}, LevelCase{3, 3, {2}}, LevelCase{3, 2, {1}},
                                           LevelCase{4, 2, {1}}, LevelCase{2, 1, {0}}, LevelCase{3, 1, {0}},
                                           LevelCase{1, 0, {-1}}));

struct WeightCase {
    std::vector<float> weights;
    float r;
    int index;
};

class RunPowerUpWeightTest : public ::testing::TestWithParam<WeightCase> {};

// The comparison is strict. Weights 30, 30, 20 give the sums 30, 60, 80: a draw of 29.99 picks
// index 0, 30 picks index 1, and 80 or more picks nothing and gives -1. So weights that sum to
// less than 100 leave a chance of no pickup, and a weight of 0 is not chosen even by a draw of 0.
TEST_P(RunPowerUpWeightTest, RunningSumMustExceedTheDraw) {
    EXPECT_EQ(Spawner::PowerUpIndexFor(GetParam().weights, GetParam().r), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(
    Weights, RunPowerUpWeightTest,
    ::testing::Values(WeightCase{{30, 30, 20}, 85.f, -1}, WeightCase{{30, 30, 20}, 30.f, 1},
                      WeightCase{{30, 30, 20}, 29.99f, 0}, WeightCase{{30, 30, 20}, 0.f, 0},
                      WeightCase{{30, 30, 20}, 80.f, -1}, WeightCase{{30, 30, 20}, 79.99f, 2},
                      WeightCase{{50, 50}, 100.f, -1}, WeightCase{{}, 10.f, -1},
                      WeightCase{{0, 10}, 0.f, 1}));

// One template with weight 100 yields a pickup per call, so the twenty positions sample the band
// from -3.5 to 3.5.
TEST_F(RunSpawnerTest, PowerUpAppearsAcrossTheBand) {
    world.spawner->powerUps = {world.MakePowerUpTemplate(5, 5.f)};
    world.spawner->genPercent = {100.f};
    for (int i = 0; i < 20; ++i) world.spawner->SpawnPowerUp();
    world.Tick();
    auto found = FindObjectsOfType<PowerUp>();
    ASSERT_EQ(found.size(), 20u);
    for (PowerUp* p : found) EXPECT_LE(std::abs(p->transform().position().x), 3.5f);
}

// The flag is set by hand before BoosterStart, which speeds up the background and keeps a row
// scheduled. BoostEnd restores the speed and cancels every pending call, so rows stay stopped
// until Spawn is called again.
TEST_F(RunSpawnerTest, BoosterPaceAndItsEnd) {
    world.spawner->Spawn();
    world.shoot->isBooster = true;
    world.spawner->BoosterStart();
    EXPECT_FLOAT_EQ(world.background->speed, world.background->festSpeed);
    EXPECT_TRUE(world.spawner->IsInvoking("Spawn"));
    world.spawner->BoostEnd();
    EXPECT_FLOAT_EQ(world.background->speed, world.background->normalSpeed);
    EXPECT_FALSE(world.spawner->IsInvoking());
}

// With a size of 10 the limit is -20, so a tile at -20.1 moves up by 40 to 19.9. Adding the jump,
// rather than setting a fixed height, keeps the 0.1 overshoot and so avoids a gap between tiles. x
// is kept, while z goes from 3 to 0.
TEST(RunBackgroundTest, TileBelowTwoSizesJumpsUpByFour) {
    RunWorld world;
    RepeatingBackground* tile = nullptr;
    world.LoadBare([&](RunWorld&) {
        tile = GameObject::Create("Tile")->AddComponent<RepeatingBackground>();
        tile->verticalSize = 10.f;
        tile->transform().setPosition({0.5f, -20.1f, 3.f});
    });
    world.Tick();
    EXPECT_NEAR(tile->transform().position().y, 19.9f, 1e-4f);
    EXPECT_FLOAT_EQ(tile->transform().position().x, 0.5f);
    EXPECT_FLOAT_EQ(tile->transform().position().z, 0.f);
}

// Speed is in units per second along y, and a negative value scrolls down: -2 for one second ends
// at -2.
TEST(RunBackgroundTest, MoverScrollsAtItsSpeed) {
    RunWorld world;
    DirectMoving* mover = nullptr;
    world.LoadBare([&](RunWorld&) {
        mover = GameObject::Create("Bg")->AddComponent<DirectMoving>();
        mover->speed = -2.f;
    });
    world.Run(1.f);
    EXPECT_NEAR(mover->transform().position().y, -2.f, 1e-4f);
}

}  // namespace
