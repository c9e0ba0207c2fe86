// The desktop stand-ins of the outside SDKs through the real executable and its screen scripts, in
// Korean and English: the free-gems ad pays only when watched to the end, and the achievements screen
// takes the Back key before the game does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Executable.h"
#include "ScriptFixture.h"

namespace fs = std::filesystem;

namespace {

class ServicesScript : public ScriptFixture, public ::testing::WithParamInterface<const char*> {
protected:
    std::string Run(const std::string& script, int& status) {
        return ScriptFixture::Run(script, GetParam(), status, "--fixed-dt 0.016666667 --seed 4");
    }
    bool Korean() const { return std::string(GetParam()) == "ko"; }
};

TEST_P(ServicesScript, FreeGemsAdPaysOnlyWhenWatchedToTheEnd) {
    const std::string open = "wait 1.5\ntap Bottom/Ads\nwait 0.3\ntap Panel/Ads\nwait 1.2\n";
    int status = -1;
    std::string out = Run(open + "expect Countdown/Text " + (Korean() ? "4초 후 보상" : "Reward in 4") +
                              "\ntap AdClose\nwait 0.5\nrecord\n",
                          status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(LastLine(out).find("\"mGem\":0,"), std::string::npos) << "closed early: " << LastLine(out);

    fs::remove_all(data());  // a new player
    out = Run(open + "wait 4.5\nexpect Countdown/Text " + (Korean() ? "보상 획득!" : "Reward earned!") +
                  "\ntap AdClose\nwait 0.5\nrecord\n",
              status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(LastLine(out).find("\"mGem\":5,"), std::string::npos) << "watched: " << LastLine(out);
}

TEST_P(ServicesScript, AchievementsScreenTakesBackBeforeTheGame) {
    int status = -1;
    // Each Back closes what is in front: the achievements screen, then (after the leaderboard, which
    // Back closes too) the settings popup under it. None of them reaches the game's quit prompt.
    const std::string out =
        Run("wait 0.5\ntap Setting\nwait 0.3\ntap Achieve\nwait 0.3\nlist\nkey Escape\nwait 0.3\n"
            "tap Leaderboard\nwait 0.3\nlist\nkey Escape\nkey Escape\nwait 0.3\nlist\nrecord\n",
            status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("AchievementsOverlay/Screen/Panel/AchievementsClose interactable"), std::string::npos)
        << out;
    EXPECT_NE(out.find("LeaderboardOverlay/Screen/Panel/LeaderboardClose interactable"), std::string::npos)
        << out;
    const std::string last = out.substr(out.rfind("LeaderboardClose"));
    EXPECT_EQ(last.find("PopupUI_Setting/"), std::string::npos) << "the settings popup is closed: " << last;
    EXPECT_NE(last.find("Bottom/Home"), std::string::npos) << "the home screen is back: " << last;
    EXPECT_NE(LastLine(out).find("\"verdict\":\"sound\""), std::string::npos) << LastLine(out);
}

INSTANTIATE_TEST_SUITE_P(Languages, ServicesScript, ::testing::Values("en", "ko"));

}  // namespace
