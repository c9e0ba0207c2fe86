// The run's pictures for the look book (see Lookbook.h): every state of a run, each power-up, the
// booster, the pause, the revive and game-over screens, a zoomed-out tall phone.
#include <string>
#include <vector>

#include "Lookbook.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/data/UserData.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerMovement.h"
#include "game/run/PowerUp.h"
#include "game/run/ScoreManager.h"
#include "game/run/Shoot.h"
#include "game/scenes/RunTemplates.h"
#include "game/ui/ReviveUI.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

using lookbook::Book;

class DISABLED_Lookbook : public Book {
protected:
    Shoot& shoot() { return *h->gm().playerShoot; }
};

TEST_P(DISABLED_Lookbook, States) {
    Boot();
    h->Run(0.5f);
    Shot("01_start");
    h->Tap(h->gm().startPanel);
    h->Run(0.9f);
    Shot("02_intro");
    h->RunUntil([&] { return h->gm().gameStartEffect->activeSelf(); }, 5.f);
    h->Run(0.35f);
    Shot("03_go");
    h->RunUntil([&] { return h->gm().playerMovement->isActiveAndEnabled(); }, 5.f);
    Untouchable(true);
    UserData::Instance()->mShootPower = 3;
    Steer(8.f);
    Shot("04_play");

    // Each power-up's buff while it runs: the character, the bullets and the buff row under the score.
    const char* names[] = {"three_bullets", "faster_shoot", "power", "booster", "super_booster",
                           "bigger",        "smaller",      "bomb",  "magnet"};
    for (int type = 0; type < RunTemplates::kPowerUps; ++type) {
        const bool booster = type == 3 || type == 4;
        PowerUp::Apply(shoot(), static_cast<PowerUp::PowerupType>(type), 4.f);
        Untouchable(!booster);  // a booster bursts the blocks it meets
        Steer(booster ? 1.6f : 1.2f);
        Shot("05_" + std::to_string(type) + "_" + names[type]);
        Steer(booster ? 3.f : 4.f);
        Untouchable(true);
        Steer(booster ? 2.f : 0.f);
    }
    // Several at once, their rings at different points.
    PowerUp::Apply(shoot(), PowerUp::PowerupType::ThreeBullet, 6.f);
    Steer(2.f);
    PowerUp::Apply(shoot(), PowerUp::PowerupType::Bomb, 6.f);
    Steer(1.5f);
    PowerUp::Apply(shoot(), PowerUp::PowerupType::magnatic, 6.f);
    Steer(0.5f);
    Shot("06_buffs");

    h->gm().PauseButton();
    h->Run(0.4f);
    Shot("07_paused");
    h->Tap(h->Find("Canvas/PausedPanel/Panel/Resume"));
    Steer(2.f);

    // Death, the revive screen with and without the gems for the paid revive, the game over.
    Untouchable(false);
    h->gm().EndPanelActivation();
    h->Run(0.6f);
    Shot("08_revive");
    UIManager* ui = UIManager::Instance();
    UserData::Instance()->mGem = 0;
    ui->UI_Revive->SetActive(false);
    ui->UI_Revive->SetActive(true);
    h->Run(0.4f);
    Shot("09_revive_no_gems");
    h->Tap(&ui->UI_Revive->GetComponent<ReviveUI>()->btnNext->gameObject());
    h->Run(0.6f);
    Shot("10_game_over");
}

TEST_P(DISABLED_Lookbook, Pickups) {
    Boot();
    StartPlaying();
    Untouchable(true);
    UserData::Instance()->mShootPower = 3;
    Steer(3.f);
    // Every power-up and a token side by side, falling past the character's bullets (the rows out of
    // the way: a pickup that meets a block is lost).
    for (GameObject* block : FindGameObjectsWithTag("Obstacle")) Destroy(block);
    const float x0 = -3.2f, step = 0.71f;
    std::vector<ObjectRef<GameObject>> dropped;
    for (int type = 0; type <= RunTemplates::kPowerUps; ++type) {
        const bool token = type == RunTemplates::kPowerUps;
        GameObject* tmpl = token ? Resources::LoadTemplate("Object/Token")
                                 : Resources::LoadTemplate(RunTemplates::PowerUpTemplate(type));
        if (tmpl) dropped.emplace_back(Instantiate(*tmpl));
    }
    h->Tick();  // they place themselves at random when they start: line them up
    for (size_t i = 0; i < dropped.size(); ++i)
        if (GameObject* go = dropped[i].get())
            go->transform().setPosition({x0 + step * static_cast<float>(i), 3.f, 0.f});
    h->Tick();
    Shot("11_pickups");
}

TEST_P(DISABLED_Lookbook, Boosters) {
    Boot();
    StartPlaying();
    Untouchable(true);
    Steer(3.f);
    Untouchable(false);  // a booster bursts the blocks it meets
    shoot().Booster(3.f);
    Steer(1.5f);
    Shot("12_booster");
    Untouchable(true);
    Steer(4.f);
    Untouchable(false);
    shoot().SuperBooster(3.f);
    Steer(0.5f);
    Shot("13_super_booster_opening");
}

TEST_P(DISABLED_Lookbook, ZoomedOutTallPhone) {
    Boot(540, 1170);
    StartPlaying();
    Untouchable(true);
    UserData::Instance()->mShootPower = 50;
    for (int i = 0; i < 240 && ScoreManager::Instance()->score <= 1300; ++i) Steer(0.5f);
    Shot("14_zoomed_tall");
}

// A new player's first run: the steering hint until the first drag, on the window and a tall phone.
TEST_P(DISABLED_Lookbook, SteerHint) {
    for (const bool tall : {false, true}) {
        Boot(540, tall ? 1170 : 960);
        StartPlaying();
        h->Run(0.6f);
        Shot(tall ? "15_steer_hint_tall" : "15_steer_hint");
        h.reset();  // the next game starts afresh, hint and all
    }
}

INSTANTIATE_TEST_SUITE_P(DISABLED_Languages, DISABLED_Lookbook, lookbook::kLanguages, lookbook::Name);

}  // namespace
