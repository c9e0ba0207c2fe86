// The first-run steering hint through the real main scene: shown in play until the first drag, in the
// player's language, never again once the player has steered (later runs, a later start).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "GameHarness.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerMovement.h"
#include "game/run/SteerHint.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

class SteerHintTest : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::unique_ptr<GameHarness> Boot(SystemLanguage language = SystemLanguage::English) {
        GameHarness::Options o;
        o.dataFolder = dir;
        o.language = language;
        auto h = std::make_unique<GameHarness>(o);
        h->Boot();
        return h;
    }
    static bool Playing(GameHarness& h) {
        return !h.gm().gameIsOver && h.gm().playerMovement->isActiveAndEnabled();
    }
    static GameObject* Hint(GameHarness& h) { return h.Find("SteerHint/Hint"); }
    static bool HintShown(GameHarness& h) { return Hint(h) && Hint(h)->activeInHierarchy(); }
    void StartRun(GameHarness& h) {
        h.Tap(h.gm().startPanel);
        ASSERT_TRUE(h.RunUntil([&] { return Playing(h); }, 8.f)) << "play never began";
    }
    // A finger down low on the screen, moved sideways over a few frames, then lifted.
    static void Drag(GameHarness& h, float dx) {
        Vector2 p{540.f, 1500.f};
        h.platform.TouchDown(4, p);
        h.Tick();
        for (int i = 0; i < 6; ++i) {
            p.x += dx / 6;
            h.platform.TouchMove(4, p);
            h.Tick();
        }
        h.platform.TouchUp(4, p);
        h.Tick();
    }

    std::string dir =
        (std::filesystem::temp_directory_path() / ("skorbit_hint_" + std::to_string(::getpid()))).string();
};

TEST_F(SteerHintTest, ShowsInPlayUntilTheFirstDragAndNeverAgain) {
    {
        auto h = Boot();
        EXPECT_FALSE(HintShown(*h)) << "not on the home screen";
        StartRun(*h);
        h->Run(0.5f);
        ASSERT_TRUE(HintShown(*h));
        EXPECT_EQ(h->Find("SteerHint/Hint/Text")->GetComponent<Text>()->text(), "Drag to steer");
        // The finger slides from side to side.
        auto* finger = h->Find("SteerHint/Hint/Finger")->GetComponent<RectTransform>();
        const float x0 = finger->anchoredPosition.x;
        h->Run(0.4f);
        EXPECT_GT(std::abs(finger->anchoredPosition.x - x0), 40.f);
        EXPECT_FALSE(SteerHint::Steered());

        // A finger resting on the screen without moving the character is not a steer.
        h->platform.TouchDown(4, {540.f, 1500.f});
        h->Run(0.3f);
        h->platform.TouchUp(4, {540.f, 1500.f});
        h->Tick();
        EXPECT_TRUE(HintShown(*h));

        const float before = h->gm().playerMovement->transform().position().x;
        Drag(*h, 200.f);
        EXPECT_NE(h->gm().playerMovement->transform().position().x, before) << "the drag steered";
        EXPECT_FALSE(HintShown(*h)) << "gone at the first drag";
        EXPECT_TRUE(SteerHint::Steered());
        EXPECT_EQ(PlayerPrefs::GetInt(SteerHint::kKey), 1);

        // The next run of this start shows nothing.
        ASSERT_TRUE(h->RunUntil([&] { return h->gm().gameIsOver; }, 90.f));
        h->gm().RePlay();
        ASSERT_TRUE(h->RunUntil([&] { return Playing(*h); }, 8.f));
        h->Run(1.f);
        EXPECT_FALSE(HintShown(*h));
    }
    // Nor does a later start of the game on this device.
    auto h = Boot();
    StartRun(*h);
    h->Run(1.f);
    EXPECT_FALSE(HintShown(*h));
}

TEST_F(SteerHintTest, SpeaksThePlayersLanguageAndWaitsOutAPause) {
    auto h = Boot(SystemLanguage::Korean);
    StartRun(*h);
    h->Run(0.5f);
    ASSERT_TRUE(HintShown(*h));
    EXPECT_EQ(h->Find("SteerHint/Hint/Text")->GetComponent<Text>()->text(), "드래그해서 좌우로 움직여요");
    h->gm().PauseButton();
    h->Tick();
    EXPECT_FALSE(HintShown(*h)) << "not over the pause popup";
    h->gm().ResumeButton();
    h->Tick();
    h->Tick();
    EXPECT_TRUE(HintShown(*h)) << "back with play, the player has still not steered";
}

}  // namespace
