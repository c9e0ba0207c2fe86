// The free gems through the real executable and the desktop ad stand-in, in Korean and in English: a
// script opens the offer, watches the ad to the end, closes it and finds 5 more gems, saved in dat.bin,
// and the button locked; a minute later it takes taps again. An ad closed early pays nothing.
#include <gtest/gtest.h>

#include <string>

#include "ScriptFixture.h"

namespace {

class FreeGemsScript : public ScriptFixture, public ::testing::WithParamInterface<const char*> {
protected:
    int Run(const std::string& script, std::string& out) {
        int status = -1;
        out = ScriptFixture::Run(script, GetParam(), status, "--ads fill");
        return status;
    }
};

TEST_P(FreeGemsScript, FiveGemsSavedThenTheButtonLockedForAMinute) {
    std::string out;
    const int status =
        Run("expect Gem 0\n"
            "tap Ads\n"           // the tab opens the offer
            "tap adsPopup/Ads\n"  // watch
            "wait 7\n"            // the stand-in ad's countdown
            "tap AdClose\n"
            "wait 0.5\n"
            "expect Gem 5\n"
            "list\n"
            "wait 61\n"
            "list\n",
            out);
    ASSERT_EQ(status, 0) << out;
    const std::string locked = "Canvas/Menu/MainUI/Bottom/Ads disabled";
    const std::string open = "Canvas/Menu/MainUI/Bottom/Ads interactable";
    const size_t first = out.find(locked);
    ASSERT_NE(first, std::string::npos) << "the button locks after the reward:\n" << out;
    EXPECT_NE(out.find(open, first), std::string::npos) << "and takes taps again a minute later:\n" << out;
    EXPECT_EQ(SavedAsRead().mGem, 5);
}

TEST_P(FreeGemsScript, AnAdClosedBeforeItsEndPaysNothing) {
    std::string out;
    const int status = Run("tap Ads\ntap adsPopup/Ads\nwait 1\ntap AdClose\nwait 0.5\nexpect Gem 0\n", out);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(SavedAsRead().mGem, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, FreeGemsScript, ::testing::Values("ko", "en"));

}  // namespace
