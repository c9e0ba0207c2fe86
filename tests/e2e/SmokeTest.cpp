/*
 * Boots the game inside the test process through GameHarness, once to let the autoplay bot play
 * and print its summary, and once to tap the start panel, which has to disappear.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "GameHarness.h"
#include "game/run/GameManager.h"

TEST(Smoke, AutoplayRuns) {
    GameHarness::Options o;
    o.autoplay = true;
    GameHarness h(o);
    h.Boot();
    h.Run(120.f);
    std::printf("%s\n", AutoPlayer::Format(h.autoplay->bot().Collect()).c_str());
}

TEST(Smoke, TapStart) {
    GameHarness h;
    h.Boot();
    auto& gm = h.gm();
    // Stops the test here if there is no panel, since the lines below use it.
    ASSERT_TRUE(gm.startPanel);
    EXPECT_TRUE(gm.startPanel->activeInHierarchy());
    auto p = h.ScreenPoint(gm.startPanel);
    std::printf("start at %f %f\n", p.x, p.y);
    h.Tap(gm.startPanel);
    EXPECT_FALSE(gm.startPanel->activeInHierarchy());
}
