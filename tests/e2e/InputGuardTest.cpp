// Taps on the real result screens: a fast double tap never reaches the screen that the first tap
// opened, and a switched-off button answers a tap without acting.
#include <gtest/gtest.h>

#include <memory>

#include "GameHarness.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "game/data/UserData.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerMovement.h"
#include "game/services/AudioManager.h"
#include "game/ui/ReviveUI.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

class InputGuardEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        GameHarness::Options o;
        o.seed = 3;
        h = std::make_unique<GameHarness>(o);
        h->Boot();
        ui = UIManager::Instance();
        ASSERT_TRUE(ui);
        h->Tap(h->gm().startPanel);
        ASSERT_TRUE(h->RunUntil([&] { return h->gm().playerMovement->isActiveAndEnabled(); }, 8.f));
        UserData::Instance()->mShootPower = 1;
        ASSERT_TRUE(h->RunUntil([&] { return h->gm().gameIsOver; }, 60.f));
        h->Tick();
        ASSERT_TRUE(Shown(ui->UI_Revive));
    }
    static bool Shown(GameObject* go) { return go && go->activeInHierarchy(); }

    std::unique_ptr<GameHarness> h;
    UIManager* ui = nullptr;
};

TEST_F(InputGuardEndToEnd, ADoubleTapOnGivingUpStaysOnTheGameOverScreen) {
    GameObject* next = &ui->UI_Revive->GetComponent<ReviveUI>()->btnNext->gameObject();
    h->Run(0.5f);
    h->TapNow(next);
    ASSERT_TRUE(Shown(ui->UI_GameOver));
    // The second tap of the pair lands wherever the game-over screen has its controls.
    h->Run(0.1f);
    h->TapNow(next);
    h->Run(0.5f);
    // Looked up again: a tap on Home would have reloaded the scene.
    UIManager* now = UIManager::Instance();
    ASSERT_TRUE(now);
    EXPECT_TRUE(Shown(now->UI_GameOver)) << "the second tap acted on the game-over screen";
    EXPECT_FALSE(Shown(h->gm().startPanel));
    EXPECT_TRUE(h->gm().gameIsOver);
}

TEST_F(InputGuardEndToEnd, AnUnaffordableGemReviveAnswersATapWithTheDeniedSound) {
    auto* revive = ui->UI_Revive->GetComponent<ReviveUI>();
    UserData::Instance()->mGem = 0;
    ui->UI_Revive->SetActive(false);  // refreshed on opening, as at a death
    ui->UI_Revive->SetActive(true);
    ASSERT_FALSE(revive->btnGem->interactable());
    AudioSource* denied = AudioManager::Instance()->notEnoughTokenSound;
    ASSERT_TRUE(denied);
    const int before = denied->playCount();
    h->Tap(&revive->btnGem->gameObject());
    EXPECT_EQ(denied->playCount(), before + 1);
    EXPECT_TRUE(revive->btnGem->wobbling());
    EXPECT_TRUE(Shown(ui->UI_Revive)) << "no revive without the gems";
    EXPECT_TRUE(h->gm().gameIsOver);
    EXPECT_EQ(UserData::Instance()->mGem, 0);
}

}  // namespace
