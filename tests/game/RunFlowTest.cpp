// The run controller: deaths and revives, the pause, replay and the double Back press.
#include <gtest/gtest.h>

#include <filesystem>

#include "FakeAdsSdk.h"
#include "RunWorld.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/data/UserData.h"
#include "game/run/CameraResolution.h"
#include "game/run/GameManager.h"
#include "game/run/MemoryPool.h"
#include "game/run/PlayerMovement.h"
#include "game/run/ScoreManager.h"
#include "game/run/Shoot.h"
#include "game/run/Spawner.h"
#include "game/services/AdsManager.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/ReviveUI.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

// Runs the controller in the scene that RunWorld builds in code. There the revive and game-over
// screens are bare objects, so a test that needs a screen's behaviour adds the component itself.
class RunFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fake goes in before the scene is loaded and before AdsManager starts, so neither
        // meets a missing SDK.
        AdsSdk::Install(&ads);
        world.Load();
        AdsManager::CreateKept()->Init();
        // Tests look only at whether this file exists, to tell if a step has saved.
        savePath = std::filesystem::path(Application::persistentDataPath()) / "dat.bin";
    }

    // The tick after GameStart lets the first row appear, and tests that count rows rely on it.
    void StartPlay() {
        world.gm->GameStart();
        world.Tick();
    }

    // Death by the controller's own entry, as a block's contact calls it.
    void Die() {
        world.gm->EndPanelActivation();
        world.Tick();
    }

    // Runs before the members are destroyed, so the global pointer is cleared while the fake it
    // names still exists.
    void TearDown() override { AdsSdk::Install(nullptr); }

    // A revive for an ad, which the fake shows and the player watches at once.
    void ReviveByAd() {
        // Needs a ReviveUI added to UI_Revive beforehand; without one the lookup finds nothing to
        // call.
        world.ui->UI_Revive->GetComponent<ReviveUI>()->ReviveFree();
        world.Tick();
    }

    // Press and release fall in the same frame, and the caller has to tick before the controller
    // can see them.
    void ReleaseBack() {
        world.platform.PressKey(KeyCode::Escape);
        world.platform.ReleaseKey(KeyCode::Escape);
    }

    FakeAdsSdk ads;  // before the world, which may still ask it while it goes
    RunWorld world;
    std::filesystem::path savePath;
};

TEST_F(RunFlowTest, TwoDeathsOfferARevive_TheThirdSavesAndEndsTheRun) {
    world.ui->UI_Revive->AddComponent<ReviveUI>();
    StartPlay();
    // Each pass is one death and its revive. Both deaths must show the offer and leave the save
    // file absent, so its presence after the third proves that the end of the run wrote it.
    for (int death = 1; death <= 2; ++death) {
        Die();
        EXPECT_TRUE(world.gm->gameIsOver);
        EXPECT_TRUE(world.ui->UI_Revive->activeSelf()) << "death " << death;
        EXPECT_FALSE(world.ui->UI_GameOver->activeSelf());
        EXPECT_FALSE(std::filesystem::exists(savePath)) << "a revive offer saves nothing";
        if (death == 1) {
            ReviveByAd();
        } else {  // the ad revive is the first one only; the second is paid in gems
            // Exactly the price of the second revive, as the ad revive before it has already
            // raised the cost from 10 to 20.
            UserData::Instance()->mGem = 20;
            world.ui->UI_Revive->GetComponent<ReviveUI>()->ReviveGem();
            world.Tick();
        }
        EXPECT_FALSE(world.gm->gameIsOver);
        EXPECT_TRUE(world.gm->useRevive);
    }
    Die();
    EXPECT_FALSE(world.ui->UI_Revive->activeSelf());
    EXPECT_TRUE(world.ui->UI_GameOver->activeSelf());
    EXPECT_TRUE(std::filesystem::exists(savePath));
    // One vibration for each death, whether it led to an offer or to the end of the run.
    EXPECT_EQ(world.platform.vibrations, (std::vector<int>{100, 100, 100}));
}

TEST_F(RunFlowTest, DeathStopsPlayAndClearsPickups) {
    StartPlay();
    // The pickups sit at y 5, far above the player at y -4, so none is collected before the death.
    // Of the three templates only kinds 0 and 1 carry a tag.
    GameObject* three = Instantiate(*world.MakePowerUpTemplate(0, 5.f), Vector3{0.f, 5.f, 0.f}, 0.f);
    GameObject* faster = Instantiate(*world.MakePowerUpTemplate(1, 5.f), Vector3{1.f, 5.f, 0.f}, 0.f);
    GameObject* bigger = Instantiate(*world.MakePowerUpTemplate(5, 5.f), Vector3{2.f, 5.f, 0.f}, 0.f);
    GameObject* token = world.pool->GetObject(world.tokenTemplate);
    token->SetActive(true);
    // A ref turns false once its object is destroyed, whereas the raw pointers would dangle and
    // must not be used for that check.
    auto threeRef = three->ref(), fasterRef = faster->ref(), biggerRef = bigger->ref(),
         tokenRef = token->ref();
    world.Tick();

    Die();
    EXPECT_FALSE(threeRef);
    EXPECT_FALSE(fasterRef);
    EXPECT_TRUE(biggerRef) << "only the first two kinds are cleared at death";
    // An assert and not an expect, because the next line dereferences the token.
    ASSERT_TRUE(tokenRef) << "tokens go back to the pool, they are not destroyed";
    EXPECT_FALSE(token->activeSelf());
    EXPECT_FALSE(world.shoot->enabled());
    EXPECT_FALSE(world.movement->enabled());
    EXPECT_FALSE(world.gm->pauseButton->activeSelf());
    EXPECT_FALSE(world.spawner->IsInvoking());
}

TEST_F(RunFlowTest, AfterAReviveNoRowComesForTwoSecondsAndTheScoreCarriesOn) {
    world.ui->UI_Revive->AddComponent<ReviveUI>();
    StartPlay();
    EXPECT_GT(world.CountTag("Obstacle"), 0) << "the first row comes at once";
    world.score->score = 420;
    Die();
    ReviveByAd();
    // The row from the start of play is gone as well, so any block counted later must be a new
    // one.
    EXPECT_EQ(world.CountTag("Obstacle"), 0);
    // With the tick inside ReviveByAd this ends just short of two seconds; the further 0.1 below
    // crosses the mark and brings the first row.
    world.Run(1.94f);
    EXPECT_EQ(world.CountTag("Obstacle"), 0);
    EXPECT_EQ(world.score->score, 420);
    world.Run(0.1f);
    EXPECT_GT(world.CountTag("Obstacle"), 0);
}

TEST_F(RunFlowTest, ReplayResetsScoreCameraAndBandBeforeTheIntro) {
    StartPlay();
    // Every value that a replay resets is first moved off its starting point, so a reset left out
    // would show. The tick below lets the scene take the changed values in.
    world.score->IncrementScore(120);
    world.camera->mBaseOthoSize = 9.f;
    world.camera->transform().setPosition({0.f, 3.f, -10.f});
    world.movement->mapWidth = 4.5f;
    world.spawner->levelObstacle = 3;
    world.Tick();
    // Marks both revives as used, so the death goes straight to the game over.
    ReviveUI::mReviveCount = 2;
    Die();
    ASSERT_TRUE(world.ui->UI_GameOver->activeSelf());
    // The end of the run has just saved. Removing that file lets the later check prove that RePlay
    // saves by itself.
    std::filesystem::remove(savePath);

    // No tick follows before the checks, so the resets have to happen within the call and not a
    // frame later.
    world.gm->RePlay();
    EXPECT_EQ(world.score->score, 0);
    EXPECT_EQ(world.score->scoreText->text(), "0");
    EXPECT_FLOAT_EQ(world.camera->mBaseOthoSize, 7.1f);
    EXPECT_FLOAT_EQ(world.camera->mCam->orthographicSize(), 7.1f);
    EXPECT_EQ(world.camera->transform().position(), (Vector3{0.f, 0.f, -10.f}));
    EXPECT_FLOAT_EQ(world.movement->mapWidth, 3.5f);
    EXPECT_EQ(world.spawner->levelObstacle, 1);
    EXPECT_EQ(ReviveUI::mReviveCount, 0);
    EXPECT_FALSE(world.ui->UI_GameOver->activeSelf());
    EXPECT_FALSE(world.gm->gameIsOver);
    EXPECT_TRUE(std::filesystem::exists(savePath));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    // Only the closing half of the intro: the player starts below the screen.
    EXPECT_LT(world.player->transform().position().y, -9.f);
}

TEST_F(RunFlowTest, ReplayClearsTheDoubledGoldFlag) {
    // The flag is static and would otherwise keep the next run from being offered doubled gold.
    GameOverUI::sIsUsedGold2x = true;
    world.gm->RePlay();
    EXPECT_FALSE(GameOverUI::sIsUsedGold2x);
}

TEST_F(RunFlowTest, PauseFreezesTheRunAndResumeRestoresIt) {
    StartPlay();
    world.gm->PauseButton();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(world.gm->pausedPanel->activeSelf());
    EXPECT_FALSE(world.gm->pauseButton->activeSelf());
    EXPECT_FALSE(world.shoot->enabled());
    EXPECT_FALSE(world.score->scoreText->enabled());
    const int rows = world.CountTag("Obstacle");
    const float spawnInterval = world.spawner->timeBetweenSpawns;
    // The engine is still ticked for five seconds, but at time scale 0 none of it reaches the run:
    // no row comes or goes, and the spawn interval stays as it was.
    world.Run(5.f);
    EXPECT_EQ(world.CountTag("Obstacle"), rows);
    EXPECT_FLOAT_EQ(world.spawner->timeBetweenSpawns, spawnInterval);

    world.gm->ResumeButton();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(world.gm->pausedPanel->activeSelf());
    EXPECT_TRUE(world.shoot->enabled());
    EXPECT_TRUE(world.movement->enabled());
}

// A keyboard's P is the pause control: it pauses a run in play, and does nothing where the control does
// not show (at the start panel, or paused already).
TEST_F(RunFlowTest, ThePauseKeyPausesARunInPlay) {
    // Presses and releases the key and ticks once, so each call is a complete key stroke that has
    // been handled when it returns.
    auto pressP = [&] {
        world.platform.PressKey(KeyCode::P);
        world.platform.ReleaseKey(KeyCode::P);
        world.Tick();
    };
    pressP();
    EXPECT_FALSE(world.gm->pausedPanel->activeSelf()) << "no run yet";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    StartPlay();
    pressP();
    EXPECT_TRUE(world.gm->pausedPanel->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
    EXPECT_FALSE(world.shoot->enabled());
    pressP();
    EXPECT_TRUE(world.gm->pausedPanel->activeSelf()) << "only Resume goes on";
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
}

// The seconds between two Back releases, and whether the second one is expected to quit.
struct BackCase {
    float gap;
    bool quits;
};

// Joins the shared set-up with the parameter, so each gap runs in a world of its own.
class RunBackKeyTest : public RunFlowTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(RunBackKeyTest, SecondReleaseWithinTheWindowQuitsWithSaving) {
    ReleaseBack();
    world.Tick();
    EXPECT_TRUE(world.gm->escape);
    EXPECT_TRUE(world.gm->escapePopUp->activeSelf());
    // The window is one second. After 0.5 the second release still finds it open and quits; after
    // 1.5 it has closed, so the release counts as a first one and opens it again.
    world.Run(GetParam().gap);
    ReleaseBack();
    world.Tick();
    world.Tick();
    EXPECT_EQ(world.engine->quitRequested(), GetParam().quits);
    EXPECT_EQ(std::filesystem::exists(savePath), GetParam().quits);
    if (!GetParam().quits) {
        EXPECT_TRUE(world.gm->escapePopUp->activeSelf()) << "the notice shows again";
        // Longer than the one-second window, so the notice and the armed state must both be gone.
        world.Run(1.2f);
        EXPECT_FALSE(world.gm->escapePopUp->activeSelf());
        EXPECT_FALSE(world.gm->escape);
    }
}

INSTANTIATE_TEST_SUITE_P(Gaps, RunBackKeyTest,
                         ::testing::Values(BackCase{0.5f, true}, BackCase{1.5f, false}));

// The window is real time: paused (time scale 0) it runs out after its second as in play, so a press
// long after the first arms the quit again instead of quitting.
TEST_F(RunFlowTest, WhilePausedTheBackWindowRunsOutInRealTime) {
    StartPlay();
    world.gm->PauseButton();
    // Without a time scale of 0 the rest would only repeat the case in play.
    ASSERT_EQ(Time::timeScale(), 0.f);
    ReleaseBack();
    world.Tick();
    world.Run(3.f);
    EXPECT_FALSE(world.gm->escape);
    EXPECT_FALSE(world.gm->escapePopUp->activeSelf());
    ReleaseBack();
    world.Tick();
    world.Tick();
    EXPECT_FALSE(world.engine->quitRequested());
    EXPECT_TRUE(world.gm->escapePopUp->activeSelf());
    // Half a second after the press that armed the quit again, so this one falls inside the new
    // window.
    world.Run(0.5f);
    ReleaseBack();
    world.Tick();
    world.Tick();
    EXPECT_TRUE(world.engine->quitRequested()) << "two presses within the second still quit";
}

TEST_F(RunFlowTest, StartOfPlayZeroesTheRunAndEnablesFiringAndSteering) {
    // Leftovers of an earlier run, so the zeros below come from the start and not from a fresh
    // ScoreManager.
    world.score->score = 50;
    world.score->token = 4;
    StartPlay();
    EXPECT_EQ(world.score->score, 0);
    EXPECT_EQ(world.score->token, 0);
    EXPECT_TRUE(world.shoot->enabled());
    EXPECT_TRUE(world.movement->enabled());
    EXPECT_TRUE(world.gm->pauseButton->activeSelf());
    EXPECT_TRUE(world.score->scoreText->enabled());
    EXPECT_TRUE(world.spawner->IsInvoking("Spawn"));
}

TEST_F(RunFlowTest, HomeReloadsTheSceneAtTheStartPanel) {
    StartPlay();
    world.gm->PauseButton();
    // Kept for the comparison only; the old controller goes with its scene and must not be
    // dereferenced after the reload.
    const GameManager* before = world.gm;
    world.gm->HomeButton();
    world.Tick();
    world.Tick();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    auto* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_NE(gm, before);
    // The reload runs the registered builder again on the same RunWorld, which points world.gm and
    // its other members at the new objects.
    EXPECT_EQ(gm, world.gm) << "the reloaded scene's controller";
    EXPECT_TRUE(gm->startPanel->activeSelf());
    EXPECT_FALSE(gm->gameIsOver);
}

}  // namespace
