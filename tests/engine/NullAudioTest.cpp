// The silent backend of headless runs keeps what tests ask of it without growing over a long run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"

using namespace engine;

TEST(NullAudioTest, HistoryKeepsTheLatestPlaysAndCountsEveryOne) {
    NullAudioBackend silent;
    const int voice = silent.OpenVoice();
    auto coin = std::make_shared<AudioClip>("coin", std::vector<int16_t>(100, 1));
    auto bomb = std::make_shared<AudioClip>("bomb_with_a_long_name", std::vector<int16_t>(100, 1));
    const int plays = 100000;  // half an hour of play, every clip many times over
    // Every third play, starting with the first, is the bomb: 33334 of the 100000, which is (plays
    // + 2) / 3 in whole numbers. The coin gets the other 66666.
    for (int i = 0; i < plays; ++i) silent.Play(voice, i % 3 == 0 ? bomb : coin, false, 1.f);

    // The history holds the last kHistory plays, oldest first, so its front is play number plays -
    // kHistory and its back is number 99999, a multiple of 3 and therefore a bomb.
    const auto recent = silent.plays();
    ASSERT_EQ(recent.size(), NullAudioBackend::kHistory);
    EXPECT_EQ(recent.back().clip, (plays - 1) % 3 == 0 ? "bomb_with_a_long_name" : "coin");
    EXPECT_EQ(recent.front().clip, (plays - static_cast<int>(NullAudioBackend::kHistory)) % 3 == 0
                                       ? "bomb_with_a_long_name"
                                       : "coin");
    // Counts cover the whole run, including plays that have already left the history.
    EXPECT_EQ(silent.PlayCount("bomb_with_a_long_name"), (plays + 2) / 3);
    EXPECT_EQ(silent.PlayCount("coin"), plays - (plays + 2) / 3);
    EXPECT_EQ(silent.PlayCount("never"), 0);

    // Clearing drops the counts along with the history, but the voice opened earlier can still
    // play.
    silent.ClearRecords();
    EXPECT_TRUE(silent.plays().empty());
    EXPECT_EQ(silent.PlayCount("coin"), 0);
    silent.Play(voice, coin, true, 1.f);
    ASSERT_EQ(silent.plays().size(), 1u);
    EXPECT_TRUE(silent.plays().front().loop);
}
