// A whole run through the real main scene, headless: start, a minute of play steered by injected drags,
// three deaths with two revives (one free, one paid with gems), the game over and the replay.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "GameHarness.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/automation/AutoPlayer.h"
#include "game/data/SaveImageCodec.h"
#include "game/data/UserData.h"
#include "game/run/CameraResolution.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerMovement.h"
#include "game/run/ScoreManager.h"
#include "game/ui/ReviveUI.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

SaveImage ReadSave() {
    std::ifstream in(UserData::FilePath(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SaveImage image;
    SaveImageCodec::Decode(bytes, image);
    return image;
}

class RunEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        GameHarness::Options o;
        o.seed = 7;
        o.ads = true;
        h = std::make_unique<GameHarness>(o);
        h->Boot();
        user = UserData::Instance();
        score = ScoreManager::Instance();
        ui = UIManager::Instance();
        ASSERT_TRUE(user && score && ui);
    }

    bool Playing() const { return !h->gm().gameIsOver && h->gm().playerMovement->isActiveAndEnabled(); }
    bool Shown(GameObject* go) const { return go && go->activeInHierarchy(); }

    // Steers with the bot's drags, fed in as injected touches, for the given time.
    void PlaySteered(float seconds) {
        std::vector<InputEvent> events;
        for (int i = 0; i < static_cast<int>(seconds * 60.f) && Playing(); ++i) {
            events.clear();
            driver.Step(1.f / 60.f, events);
            for (const InputEvent& e : events) h->platform.Inject(e);
            h->Tick();
        }
        h->platform.TouchUp(AutoPlayer::kFinger, {540.f, 480.f});  // the finger leaves the screen
        h->Tick();
    }
    // Lets the blocks come with weak shots and no steering until one reaches the character.
    bool DieStandingStill() {
        user->mShootPower = 1;
        return h->RunUntil([&] { return h->gm().gameIsOver; }, 60.f);
    }

    std::unique_ptr<GameHarness> h;
    AutoPlayer driver{1080, 1920};
    UserData* user = nullptr;
    ScoreManager* score = nullptr;
    UIManager* ui = nullptr;
};

TEST_F(RunEndToEnd, StartPlayReviveTwiceGameOverReplay) {
    const int startGold = user->mGold;
    user->mGem = 30;  // enough for the second revive (20 gems)

    // Start panel, then the intro and the "go" effect hand over to play.
    ASSERT_TRUE(Shown(h->gm().startPanel));
    h->Tap(h->gm().startPanel);
    EXPECT_FALSE(Shown(h->gm().startPanel));
    ASSERT_TRUE(h->RunUntil([&] { return Playing(); }, 8.f)) << "play never began";
    EXPECT_TRUE(Shown(h->gm().pauseButton));
    EXPECT_EQ(score->score, 0);

    // A minute of play with a strong projectile, steered by drags.
    user->mShootPower = 1000;
    PlaySteered(60.f);
    ASSERT_TRUE(Playing()) << "died within the first minute at score " << score->score;
    EXPECT_GT(score->score, 100);
    EXPECT_EQ(user->mGold, startGold + score->token) << "each token pays one gold";
    const int tokensAfterMinute = score->token;

    // First death: vibration, the revive screen with the revive for an ad.
    h->platform.vibrations.clear();
    ASSERT_TRUE(DieStandingStill());
    h->Tick();
    EXPECT_EQ(h->platform.vibrations, std::vector<int>{100});
    ASSERT_TRUE(Shown(ui->UI_Revive));
    auto* revive = ui->UI_Revive->GetComponent<ReviveUI>();
    ASSERT_TRUE(Shown(&revive->btnFree->gameObject()));
    EXPECT_EQ(revive->txtScore->text(), std::to_string(score->score));
    h->Run(1.f);  // more blocks touching the dead character change nothing
    EXPECT_EQ(h->platform.vibrations.size(), 1u);
    const int scoreAtDeath = score->score;
    h->Tap(&revive->btnFree->gameObject());
    EXPECT_FALSE(Shown(ui->UI_Revive));
    EXPECT_TRUE(Playing());
    EXPECT_EQ(score->score, scoreAtDeath) << "the score carries on";
    EXPECT_EQ(h->platform.vibrations.size(), 1u);
    h->Run(1.8f);
    EXPECT_EQ(FindGameObjectsWithTag("Obstacle").size(), 0u) << "no row within 2 s of a revive";
    h->Run(0.4f);
    EXPECT_GT(FindGameObjectsWithTag("Obstacle").size(), 0u) << "rows come back after 2 s";

    // Second death: only the gem revive (20 gems) is offered.
    ASSERT_TRUE(DieStandingStill());
    h->Tick();
    ASSERT_TRUE(Shown(ui->UI_Revive));
    EXPECT_FALSE(Shown(&revive->btnFree->gameObject()));
    EXPECT_TRUE(revive->btnGem->IsInteractable());
    EXPECT_EQ(revive->txtGem->text(), "20");
    h->Tap(&revive->btnGem->gameObject());
    EXPECT_EQ(user->mGem, 10);
    EXPECT_TRUE(Playing());

    // Third death: saved, then the game-over screen straight away.
    h->Run(2.5f);
    ASSERT_TRUE(DieStandingStill());
    h->Tick();
    EXPECT_FALSE(Shown(ui->UI_Revive));
    ASSERT_TRUE(Shown(ui->UI_GameOver));
    const int finalScore = score->score;
    const int tokens = score->token;
    EXPECT_GE(tokens, tokensAfterMinute);
    EXPECT_EQ(user->mGold, startGold + tokens);
    EXPECT_EQ(user->mBestScore, finalScore) << "a new best score";
    EXPECT_EQ(h->Find("Canvas/Results/UI_GameOver/Panel/Score")->GetComponent<Text>()->text(),
              std::to_string(finalScore));
    EXPECT_EQ(h->Find("Canvas/Results/UI_GameOver/Panel/Gold/Count")->GetComponent<Text>()->text(),
              std::to_string(tokens));
    SaveImage saved = ReadSave();
    EXPECT_EQ(saved.mGold, startGold + tokens);
    EXPECT_EQ(saved.mGem, 10);
    EXPECT_EQ(saved.mBestScore, finalScore) << "the screen saves the best score it sets";

    // Replay: score text "0", the camera and the band back to the first level, the record saved.
    h->Run(1.f);
    h->Tap(h->Find("Canvas/Results/UI_GameOver/Panel/Replay"));
    EXPECT_FALSE(Shown(ui->UI_GameOver));
    EXPECT_EQ(score->scoreText->text(), "0");
    EXPECT_EQ(score->score, 0);
    auto* cam = CameraResolution::FindMain();
    EXPECT_FLOAT_EQ(cam->mBaseOthoSize, 7.1f);
    EXPECT_FLOAT_EQ(cam->mCam->orthographicSize(), 7.1f);
    EXPECT_EQ(cam->transform().position(), (Vector3{0.f, 0.f, -10.f}));
    EXPECT_FLOAT_EQ(h->gm().playerMovement->mapWidth, 3.5f);
    EXPECT_EQ(FindGameObjectsWithTag("Obstacle").size(), 0u);
    saved = ReadSave();
    EXPECT_EQ(saved.mBestScore, finalScore);
    EXPECT_EQ(saved.mGold, startGold + tokens);
    // Steering and firing come back at once; the rows (and the new token count) with the "go" effect.
    EXPECT_TRUE(Playing());
    ASSERT_TRUE(h->RunUntil([&] { return !FindGameObjectsWithTag("Obstacle").empty(); }, 5.f))
        << "the replay's rows never came";
    EXPECT_EQ(score->token, 0);
    EXPECT_EQ(ReviveUI::mReviveCount, 0);
}

TEST_F(RunEndToEnd, GivingUpKeepsTheGameOverScreenWhileBlocksPassTheWreck) {
    h->Tap(h->gm().startPanel);
    ASSERT_TRUE(h->RunUntil([&] { return Playing(); }, 8.f));
    ASSERT_TRUE(DieStandingStill());
    h->Tick();
    ASSERT_TRUE(Shown(ui->UI_Revive));
    h->Tap(h->Find("Canvas/Results/UI_Revive/Panel/btnNext"));
    ASSERT_TRUE(Shown(ui->UI_GameOver));
    // The rows already on screen keep falling onto the dead character.
    h->Run(3.f);
    EXPECT_TRUE(Shown(ui->UI_GameOver));
    EXPECT_FALSE(Shown(ui->UI_Revive));
    EXPECT_EQ(ReviveUI::mReviveCount, 0);
}

TEST_F(RunEndToEnd, PauseFreezesTheRunAndTheControlsResumeOrGoHome) {
    h->Tap(h->gm().startPanel);
    ASSERT_TRUE(h->RunUntil([&] { return Playing(); }, 8.f));
    user->mShootPower = 1000;
    h->Run(2.f);
    h->Tap(h->gm().pauseButton);
    ASSERT_TRUE(Shown(h->gm().pausedPanel));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
    const Vector3 before = FindGameObjectsWithTag("Obstacle").front()->transform().position();
    h->Run(1.f);
    EXPECT_EQ(FindGameObjectsWithTag("Obstacle").front()->transform().position(), before)
        << "blocks stand still";

    h->Tap(h->Find("Canvas/Popups/PopupUI_Pause/Panel/Play"));
    EXPECT_FALSE(Shown(h->gm().pausedPanel));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_TRUE(Playing());

    h->Tap(h->gm().pauseButton);
    h->Tap(h->Find("Canvas/Popups/PopupUI_Pause/Panel/Home"));
    h->Tick();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    ASSERT_TRUE(h->gm().startPanel);
    EXPECT_TRUE(Shown(h->gm().startPanel)) << "home reloads the scene at its start panel";
    EXPECT_TRUE(FindGameObjectsWithTag("Obstacle").empty());
}

}  // namespace
