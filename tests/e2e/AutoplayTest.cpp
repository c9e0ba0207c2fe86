// The autoplay bot on the real game: a seeded run is the same every time (a golden summary line), the
// executable prints that same line last, and the rest of a bot's day adds up (frames, gold, the pool).
#include <gtest/gtest.h>

#include <string>

#include "Executable.h"
#include "GameHarness.h"
#include "game/automation/AutoPlayer.h"
#include "game/data/UserData.h"

namespace {

constexpr int kFrames = 3000;
constexpr float kStep = 1.f / 60.f;
constexpr uint32_t kSeed = 42;

// The summary of the seeded run below. A deliberate change to the game's rules, tuning, scene or the
// bot changes it: run the test, check the new line is a sound game, and paste it here.
constexpr const char* kGolden =
    "autoplay: runs=1 deaths=2 best=202 score=202 tokens=2 gold=202 frames=3000 objects=754 pooled=12";

AutoPlayer::Stats RunBot(GameHarness::Options o) {
    o.autoplay = true;
    GameHarness h(o);
    // Frame for frame as the executable runs: every frame a fixed step, the boot's first, the UTC clock
    // going with the frames.
    h.platform.clockFollowsTicks = true;
    h.Open();
    for (int i = 0; i < kFrames; ++i) h.Tick(kStep);
    return h.autoplay->bot().Collect();
}

GameHarness::Options Phone() {
    GameHarness::Options o;
    o.width = 540;  // the executable's default window
    o.height = 960;
    o.dpi = 160;
    o.seed = kSeed;
    DesktopServices::Options services;  // as the executable's defaults: ads fill, signed in as "local"
    services.seed = kSeed;
    o.services = services;
    return o;
}

TEST(Autoplay, SeededRunMatchesItsGoldenLine) {
    const AutoPlayer::Stats first = RunBot(Phone());
    const AutoPlayer::Stats second = RunBot(Phone());
    EXPECT_EQ(AutoPlayer::Format(first), AutoPlayer::Format(second))
        << "the same seed must give the same run";
    EXPECT_EQ(AutoPlayer::Format(first), kGolden);

    EXPECT_EQ(first.frames, kFrames);
    EXPECT_GE(first.runs, 1);
    EXPECT_GE(first.deaths, 1);
    EXPECT_EQ(first.gold, 200 + first.tokens) << "a new player's 200 gold plus one per token";
    EXPECT_LT(first.pooled, first.objects);
}

TEST(Autoplay, ExecutablePrintsTheSameLineLast) {
    const std::string out = RunExecutable("--headless --autoplay --frames " + std::to_string(kFrames) +
                                          " --fixed-dt 0.016666667 --seed " + std::to_string(kSeed));
    if (!ExecutableBuilt()) GTEST_SKIP() << "the skorbit executable is not built";
    EXPECT_EQ(LastLine(out), kGolden);
    EXPECT_EQ(out.find("autoplay:"), out.rfind("autoplay:")) << "exactly one summary line";
}

TEST(Autoplay, DifferentSeedsPlayDifferentRuns) {
    GameHarness::Options o = Phone();
    o.seed = kSeed + 1;
    EXPECT_NE(AutoPlayer::Format(RunBot(o)), kGolden);
}

}  // namespace
