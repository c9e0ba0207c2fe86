// The app going to the background during a run: the run pauses at once, stays paused until the player
// resumes it, and no frame runs at all while the window is minimised.
#include <gtest/gtest.h>

#include <memory>

#include "GameHarness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/data/UserData.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerMovement.h"
#include "game/run/Shoot.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

// Gives each test a freshly booted game with a fixed seed, plus helpers that judge play and pause
// from the game manager's state.
class BackgroundPause : public ::testing::Test {
protected:
    void SetUp() override {
        GameHarness::Options o;
        o.seed = 5;
        h = std::make_unique<GameHarness>(o);
        h->Boot();
    }
    static bool Shown(GameObject* go) { return go && go->activeInHierarchy(); }
    // False during the intro too, which is how StartPlaying knows when the run has really begun.
    bool Playing() const { return !h->gm().gameIsOver && h->gm().playerMovement->isActiveAndEnabled(); }
    void StartPlaying() {
        h->Tap(h->gm().startPanel);
        ASSERT_TRUE(h->RunUntil([&] { return Playing(); }, 8.f));
        h->Run(1.5f);  // the first rows are on screen
    }
    // Requires every sign of a pause together: popup shown, time stopped, pause button hidden,
    // movement and shooting disabled. A half-applied pause therefore fails.
    bool Paused() const {
        return Shown(h->gm().pausedPanel) && Time::timeScale() == 0.f && !Shown(h->gm().pauseButton) &&
               !h->gm().playerMovement->enabled() && !h->gm().playerShoot->enabled();
    }
    // Serves as a motion probe: equal positions before and after mean the run stood still. With no
    // obstacle it returns the zero vector, and two of those would also compare equal, so
    // StartPlaying first waits until rows are on screen.
    Vector3 FirstBlock() const {
        auto blocks = FindGameObjectsWithTag("Obstacle");
        return blocks.empty() ? Vector3{} : blocks.front()->transform().position();
    }

    std::unique_ptr<GameHarness> h;
};

TEST_F(BackgroundPause, FocusLossPausesAtOnceAndOnlyThePlayerResumes) {
    StartPlaying();
    h->platform.SendPause();  // the window lost focus
    // A single tick is all the game gets to react.
    h->Tick();
    ASSERT_TRUE(Paused()) << "the run went on out of focus";
    const Vector3 at = FirstBlock();
    h->Run(2.f);
    EXPECT_EQ(FirstBlock(), at);

    h->platform.SendResume();  // focus is back: the popup waits for the player
    h->Run(2.f);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(FirstBlock(), at);

    h->Tap(h->Find("Canvas/Popups/PopupUI_Pause/Panel/Play"));
    EXPECT_TRUE(Playing());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    h->Run(0.5f);
    // The blocks moving again shows that the run itself resumed, not just the flags.
    EXPECT_NE(FirstBlock(), at);
}

TEST_F(BackgroundPause, NoFrameRunsWhileMinimised) {
    StartPlaying();
    h->platform.SendMinimise();
    h->Tick();
    ASSERT_TRUE(Paused());
    const uint64_t frames = Time::frameCount();
    // Unscaled time is compared because the pause already holds scaled time still, which would
    // prove nothing about frames.
    const float realTime = Time::unscaledTime();
    for (int i = 0; i < 120; ++i) h->Tick();
    EXPECT_EQ(Time::frameCount(), frames);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), realTime);

    h->platform.SendRestore();
    h->Tick();  // heard while suspended
    // The first tick only takes in the restore; this one gives the game a frame to run.
    h->Tick();
    EXPECT_GT(Time::frameCount(), frames);
    EXPECT_TRUE(Paused()) << "restoring the window resumed without the player";
    // A quit while minimised still gets through.
    h->platform.SendMinimise();
    h->Tick();
    h->platform.SendQuit();
    h->Tick();
    EXPECT_TRUE(h->engine->quitRequested());
}

// Loses focus during the intro, when there is no play to pause yet. The pause has to wait until
// play begins, and is dropped if focus returns before that.
TEST_F(BackgroundPause, PlayThatBeginsWhileAwayPausesAtOnce) {
    struct Case {
        const char* what;
        bool backBeforePlay;
        bool paused;
    } cases[] = {
        {"still away when the intro ends", false, true},
        {"back before the intro ends", true, false},
    };
    for (const auto& c : cases) {
        // The old game is destroyed first; SetUp alone would build the new one while the old still
        // existed, and the two would share static state such as the UIManager instance.
        h.reset();
        SetUp();
        h->Tap(h->gm().startPanel);
        // Short enough to be still inside the intro, as the next check confirms.
        h->Run(0.3f);
        ASSERT_FALSE(Playing()) << c.what;
        h->platform.SendPause();
        h->Tick();
        EXPECT_FALSE(Shown(h->gm().pausedPanel)) << c.what << ": no pause popup over the intro";
        if (c.backBeforePlay) h->platform.SendResume();
        // Waits for either outcome, since a pause disables shooting again and waiting for shooting
        // alone could miss it.
        ASSERT_TRUE(h->RunUntil([&] { return h->gm().playerShoot->enabled() || Paused(); }, 8.f)) << c.what;
        // One more tick lets a pause that is due take effect before the verdict.
        h->Tick();
        EXPECT_EQ(Paused(), c.paused) << c.what;
    }
}

// Covers two moments without play, the start panel and the revive screen. In both, losing focus
// must neither open the pause popup nor stop time.
TEST_F(BackgroundPause, ScreensWithoutPlayAreLeftAsTheyAre) {
    // The start panel.
    h->platform.SendPause();
    h->Tick();
    EXPECT_TRUE(Shown(h->gm().startPanel));
    EXPECT_FALSE(Shown(h->gm().pausedPanel));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    // Focus is given back before the run starts; otherwise the run would pause as soon as play
    // began.
    h->platform.SendResume();
    h->Tick();

    // The revive screen after a death.
    StartPlaying();
    UserData::Instance()->mShootPower = 1;
    ASSERT_TRUE(h->RunUntil([&] { return h->gm().gameIsOver; }, 60.f));
    h->Tick();
    UIManager* ui = UIManager::Instance();
    ASSERT_TRUE(Shown(ui->UI_Revive));
    h->platform.SendPause();
    h->Tick();
    EXPECT_TRUE(Shown(ui->UI_Revive));
    EXPECT_FALSE(Shown(h->gm().pausedPanel));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

}  // namespace
