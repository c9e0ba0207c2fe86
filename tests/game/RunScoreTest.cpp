// Score and run counters.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "RunWorld.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/ui/Text.h"
#include "game/data/UserData.h"
#include "game/run/GameManager.h"
#include "game/run/ScoreManager.h"

using namespace engine;

namespace {

// Loads the full run and gives the score text a pulse clip before the first frame, which is when
// the score manager looks for the animation. Automatic play is off, so a playing pulse shows that
// a hit started it.
class RunScoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Load([](RunWorld& w) {
            auto pulse = std::make_shared<AnimationClip>("Pulse");
            // The clip lasts 0.2 s, so a wait of 0.5 s is enough for a pulse to finish.
            pulse->SetLocalScale("", {{0.f, Vector3{1.f, 1.f, 1.f}}, {0.2f, Vector3{1.3f, 1.3f, 1.f}}});
            auto* anim = w.score->scoreText->gameObject().GetComponent<Animation>();
            anim->playAutomatically = false;
            anim->AddClip(pulse);
        });
    }
    Animation* Pulse() { return world.score->scoreTextAnim; }

    RunWorld world;
};

TEST_F(RunScoreTest, HitsAddToTheScoreAndPulseTheText) {
    ASSERT_NE(Pulse(), nullptr) << "found on the score text's object before the first frame";
    world.score->IncrementScore(7);
    world.score->IncrementScore(5);
    EXPECT_EQ(world.score->score, 12);
    EXPECT_EQ(world.score->scoreText->text(), "12");
    EXPECT_TRUE(Pulse()->isPlaying());
}

// The first pulse has to run out before the second hit, or isPlaying would be true anyway. With
// the run over, number and text stay at 10.
TEST_F(RunScoreTest, AHitAfterDeathOnlyPulses) {
    world.score->IncrementScore(10);
    world.Run(0.5f);
    ASSERT_FALSE(Pulse()->isPlaying());
    world.gm->gameIsOver = true;
    world.score->IncrementScore(10);
    EXPECT_EQ(world.score->score, 10);
    EXPECT_EQ(world.score->scoreText->text(), "10");
    EXPECT_TRUE(Pulse()->isPlaying());
}

// Signed overflow is undefined, so the sum has to be bounded: max - 2 + 5 would pass the limit by
// 3 and stops at it. Max + min is -1, which fits and must come out exact. Scoring by time obeys
// the same limit.
TEST_F(RunScoreTest, TheScoreStopsAtThe32BitBounds) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t start, value, expected;
    };
    for (const Case& c : {Case{kMax - 2, 5, kMax}, Case{kMax, kMax, kMax}, Case{-10, kMin, kMin},
                          Case{kMin, -1, kMin}, Case{kMax, kMin, -1}}) {
        world.score->score = c.start;
        world.score->IncrementScore(c.value);
        EXPECT_EQ(world.score->score, c.expected) << c.start << " + " << c.value;
    }
    world.score->score = kMax;
    world.score->IncrementScoreContinously();
    EXPECT_EQ(world.score->score, kMax);
}

// Gold is compared with its value at the start because the user record is shared and may already
// hold some. Each token pays one.
TEST_F(RunScoreTest, TokensCountAndPayGold) {
    const int gold = UserData::Instance()->mGold;
    world.score->IncrementToken();
    world.score->IncrementToken();
    EXPECT_EQ(world.score->token, 2);
    EXPECT_EQ(UserData::Instance()->mGold, gold + 2);
}

// Hiding switches off the text component and nothing else, so the 3 scored meanwhile is part of
// the 4 shown later.
TEST_F(RunScoreTest, HiddenScoreStillCounts) {
    world.score->SetEnable(false);
    EXPECT_FALSE(world.score->scoreText->enabled());
    world.score->IncrementScore(3);
    EXPECT_EQ(world.score->score, 3);
    world.score->SetEnable(true);
    world.score->IncrementScore(1);
    EXPECT_EQ(world.score->scoreText->text(), "4");
}

// The text is written when points are added, not by Init, so the old 9 stays visible until the
// next hit.
TEST_F(RunScoreTest, InitZeroesButLeavesTheOldText) {
    world.score->IncrementScore(9);
    world.score->token = 3;
    world.score->Init();
    EXPECT_EQ(world.score->score, 0);
    EXPECT_EQ(world.score->token, 0);
    EXPECT_EQ(world.score->scoreText->text(), "9");
}

// The first call scores at once and then repeats each second: 1, then 3 after 2.01 s, where the
// extra 0.01 s gets past the second repeat. When the run is over the chain ends and leaves no call
// pending.
TEST_F(RunScoreTest, ContinuousScoringAddsOnePerSecondUntilTheRunEnds) {
    world.score->IncrementScoreContinously();
    EXPECT_EQ(world.score->score, 1);
    world.Run(2.01f);
    EXPECT_EQ(world.score->score, 3);
    world.gm->gameIsOver = true;
    world.Run(3.f);
    EXPECT_EQ(world.score->score, 3);
    EXPECT_FALSE(world.score->IsInvoking("IncrementScoreContinously"));
}

}  // namespace
