// A run begun the way a player begins it: the start control, the intro tween and flights, the go
// effect's animation ending in GameStart; and a replay, which plays only the closing half.
#include <gtest/gtest.h>

#include <memory>

#include "RunWorld.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Tween.h"
#include "game/run/GameManager.h"
#include "game/run/GoAniEnd.h"
#include "game/run/PlayerMovement.h"
#include "game/run/ScoreManager.h"
#include "game/run/Shoot.h"
#include "game/ui/MainUI.h"
#include "game/ui/ReviveUI.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

// Plays the way into a run from end to end, with real tween, flight and animation timing.
// StartButton hides the panel and starts the block's fade together with the opening flight; then
// the closing flight comes in from below while the fade reverses. On arrival the go effect plays,
// and the event at the end of its clip leads to GameStart, which switches on firing and steering.
// A replay enters this chain at the closing flight. The tests step through it with world.Run, so
// their times depend on the durations set here.
class RunIntroFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The intro's objects are built in the Load callback, so the references in GameManager and
        // the main UI are filled in as part of loading, before a test presses the start control.
        world.Load([this](RunWorld& w) {
            GameObject* block = GameObject::Create("IntroBlock");
            block->AddComponent<SpriteRenderer>();
            tween = block->AddComponent<Tween>();
            tween->kind = Tween::Kind::Alpha;
            tween->fromAlpha = 0.f;
            tween->toAlpha = 1.f;
            tween->duration = 1.f;
            // The block starts hidden, so seeing it active later proves that StartButton switched
            // it on.
            block->SetActive(false);
            w.gm->twIntroBlock = tween;

            // The go effect: a half-second clip whose end calls GameStart.
            auto clip = std::make_shared<AnimationClip>("Go");
            // The empty path makes the clip scale the effect object itself. The event sits on the
            // last key, so play begins 0.5 s after the effect appears.
            clip->SetLocalScale("", {{0.f, Vector3{0.5f, 0.5f, 1.f}}, {0.5f, Vector3{1.5f, 1.5f, 1.f}}});
            clip->AddEvent(0.5f, "GameStart");
            w.gm->gameStartEffect->AddComponent<Animation>()->AddClip(clip);
            // The clip's event is sent by name to the object that plays it, so GoAniEnd has to be
            // on the same object as the Animation.
            w.gm->gameStartEffect->AddComponent<GoAniEnd>();

            topLeft = GameObject::Create("Top_Left");
            bottom = GameObject::Create("Bottom");
            w.ui->mainUI->Top_Left = &topLeft->transform();
            w.ui->mainUI->Bottom = &bottom->transform();
        });
    }

    RunWorld world;
    Tween* tween = nullptr;
    GameObject* topLeft = nullptr;
    GameObject* bottom = nullptr;
};

// Follows the chain in three stages. After 1.04 s the 1 s fade is over and the player has been
// moved below the screen for the closing flight. That flight takes 1.25 s plus a short wait, so
// 1.5 s later the effect is playing but its half second is not yet over. The last 0.5 s takes it
// past the event and into play.
TEST_F(RunIntroFlowTest, StartControlLeadsThroughTheIntroIntoPlay) {
    EXPECT_TRUE(world.gm->startPanel->activeSelf());
    EXPECT_FALSE(world.gm->pauseButton->activeSelf());
    world.gm->StartButton();
    EXPECT_FALSE(world.gm->startPanel->activeSelf());
    EXPECT_TRUE(tween->gameObject().activeSelf());
    EXPECT_FALSE(topLeft->activeSelf());
    EXPECT_FALSE(bottom->activeSelf());

    world.Run(1.04f);  // the tween's forward play and the opening flight end together
    EXPECT_LT(world.player->transform().position().y, -9.f) << "the closing flight starts below the screen";
    EXPECT_EQ(world.player->transform().localScale(), (Vector3{1.1f, 1.1f, 1.f}));
    EXPECT_FALSE(world.shoot->enabled());

    world.Run(1.5f);  // back in and the go effect playing
    EXPECT_TRUE(world.gm->gameStartEffect->activeSelf());
    EXPECT_FALSE(world.shoot->enabled());
    EXPECT_FALSE(tween->gameObject().activeSelf()) << "the reverse play hid the block";

    world.Run(0.5f);
    EXPECT_TRUE(world.shoot->enabled());
    EXPECT_TRUE(world.movement->enabled());
    EXPECT_TRUE(world.gm->pauseButton->activeSelf());
    EXPECT_GT(world.CountTag("Obstacle"), 0);
}

// Two used revives make the death end the run, so RePlay starts from the game-over state. With no
// opening half, the go effect is already showing after 1.5 s, and 0.6 s more takes it past its
// event. The tokens reach zero there, in GameStart.
TEST_F(RunIntroFlowTest, ReplayPlaysTheClosingHalfAndStartsAFreshRun) {
    world.gm->GameStart();
    world.Tick();
    world.score->token = 12;
    ReviveUI::mReviveCount = 2;
    world.gm->EndPanelActivation();
    world.Tick();
    world.gm->RePlay();
    EXPECT_FALSE(tween->gameObject().activeSelf()) << "no intro block on replay";
    world.Run(1.5f);
    EXPECT_TRUE(world.gm->gameStartEffect->activeSelf());
    world.Run(0.6f);
    EXPECT_EQ(world.score->token, 0) << "the start of play zeroes the run's tokens";
    EXPECT_TRUE(world.shoot->enabled());
    EXPECT_FALSE(world.gm->gameIsOver);
}

}  // namespace
