// The economy report on a short seeded sample: a new player's first minutes through the real game, the
// bot and the purchase policy, with and without the free ads. What is checked is that the sessions are
// sound (every step of the policy went through the screens, the books balance, each purchase is in the
// record) and the shape of the first minutes; the report's times are figures, not asserted.
#include <gtest/gtest.h>

#include <string>

#include "bench/economy/EconomySession.h"
#include "engine/core/Debug.h"

namespace {

constexpr double kMinutes = 6;

EconomyResult Session(bool watchAds) {
    const engine::LogCapture quiet(true);  // ten minutes of the game's log stay out of the test's output
    EconomyOptions o;
    o.watchAds = watchAds;
    o.minutes = kMinutes;
    o.seed = 3;
    return RunEconomy(o);
}

void ExpectSound(const EconomyResult& r) {
    for (const std::string& f : r.failures) ADD_FAILURE() << f;
    EXPECT_TRUE(r.Balances()) << FormatEconomy({r});
    EXPECT_EQ(r.goldOther, 0) << "gold that came from nowhere the ledger knows";
    EXPECT_EQ(r.gemsOther, 0);
    EXPECT_NEAR(r.seconds, kMinutes * 60, 1.0);
    EXPECT_EQ(r.objectsTotal, 16);
    int objects = r.startObjects, levels = 0;
    for (const auto& p : r.purchases) (p.level == 1 ? objects : levels) += 1;
    EXPECT_EQ(objects, r.objects);
    EXPECT_EQ(levels, r.levels);
    // A level is affordable from the start: the first one is bought at the first game over.
    EXPECT_EQ(r.runsToFirstLevel, 1) << FormatEconomy({r});
    EXPECT_GT(r.runs, 2);
    EXPECT_GT(r.goldFromTokens, 0);
    EXPECT_GT(r.goldSpent, 0);
}

TEST(EconomyReport, ANewPlayerWithoutAdsPlaysAndSpendsTheGold) {
    const EconomyResult r = Session(false);
    ExpectSound(r);
    EXPECT_EQ(r.rewardedAds, 0);
    EXPECT_EQ(r.goldFromDouble, 0);
    EXPECT_EQ(r.gemsFromAds, 0);
    EXPECT_GT(r.interstitials, 0) << "the game overs still show theirs";
    const std::string text = FormatEconomy({r});
    for (const char* row : {"without ads", "gold per run", "gold per minute of play", "first level",
                            "first character bought", "half of the objects", "every object"})
        EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
}

TEST(EconomyReport, ANewPlayerWithAdsTakesEveryFreeOffer) {
    const EconomyResult r = Session(true);
    ExpectSound(r);
    EXPECT_GT(r.goldFromDouble, 0) << "gold x2 at the game overs";
    EXPECT_GE(r.gemsFromAds, 5 + 10) << "the free gems of the menu and the shop's gem ad";
    EXPECT_GT(r.rewardedAds, r.runs) << "a revive, the gold x2 and the free gems most runs";
    EXPECT_EQ(r.endGems, r.gemsFromAds - r.gemsSpent);
}

}  // namespace
