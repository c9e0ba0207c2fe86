#include "game/run/GameManager.h"

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Tween.h"
#include "game/data/GUtil.h"
#include "game/data/UserData.h"
#include "game/run/CameraResolution.h"
#include "game/run/PlayerIntro.h"
#include "game/run/PlayerMovement.h"
#include "game/run/PlayerSkin.h"
#include "game/run/PowerUp.h"
#include "game/run/ScoreManager.h"
#include "game/run/Shoot.h"
#include "game/run/Spawner.h"
#include "game/services/AudioManager.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/ReviveUI.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

// Scene references may be left unset; a null one is skipped.
void SetActiveIf(GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

void SetScoreVisible(bool visible) {
    if (auto* score = ScoreManager::Instance()) score->SetEnable(visible);
}

MainUI* FindMainUI() {
    auto* ui = UIManager::Instance();
    return ui ? ui->mainUI : nullptr;
}

}  // namespace

void GameManager::Start() {
    if (player) {
        playerSkin = player->GetComponent<PlayerSkin>();
        playerMovement = player->GetComponent<PlayerMovement>();
        playerShoot = player->GetComponent<Shoot>();
        playerIntro = player->GetComponent<PlayerIntro>();
    }
    // Upgrades and equips made in the screens reach the firing through these while this run lives.
    ObjectRef<Shoot> shootRef(playerShoot);
    // The handler is held by GUtil, not by this object, so it captures an ObjectRef and tests it
    // on each call instead of keeping a raw pointer to the Shoot.
    GUtil::onShootPower = [shootRef](int32_t power) {
        if (Shoot* s = shootRef.get()) s->shootPower = power;
    };
    GUtil::onShootSpeed = [shootRef](float speed) {
        if (Shoot* s = shootRef.get()) s->shootSpeed = speed;
    };
    StartPanelActivation();
    GameInit();
}

void GameManager::OnDestroy() {
    // GUtil would otherwise keep the handlers after this scene is gone.
    GUtil::onShootPower = nullptr;
    GUtil::onShootSpeed = nullptr;
}

void GameManager::OnApplicationPause(bool paused) {
    // Recorded even when nothing is paused now, because GameStart and Revive read it later.
    inBackground_ = paused;
    // PauseButton hides the button, so another pause event during a pause does nothing.
    if (paused && pauseButton && pauseButton->activeInHierarchy()) PauseButton();
}

void GameManager::OnApplicationQuit() {
    Singleton<GameManager>::OnApplicationQuit();
    Time::setTimeScale(0.f);
    if (playerMovement) playerMovement->setEnabled(false);
    if (playerShoot) playerShoot->setEnabled(false);
}

void GameManager::Update() {
    // A keyboard's pause key does what the pause control does, while it shows.
    if (Input::GetKeyUp(KeyCode::P) && pauseButton && pauseButton->activeInHierarchy()) PauseButton();
    if (Input::GetKeyUp(KeyCode::Escape)) {
        // Back closes what is in front first (a popup, a collection or shop screen, the game over); only
        // the home screen and the run take it as the first or second press of the quit.
        UIManager* ui = UIManager::Instance();
        if (ui && ui->Back()) {
            // taken by the screen in front
        } else if (escape) {
            QuitGame(true);
        } else {
            // Off and on again restarts the notice's animation.
            SetActiveIf(escapePopUp, false);
            SetActiveIf(escapePopUp, true);
            escape = true;
        }
    }
    if (escape) {
        if (timer < time) {
            // Real time: the notice runs out while the game is paused too.
            timer += Time::unscaledDeltaTime();
        } else {
            timer = 0.f;
            escape = false;
            SetActiveIf(escapePopUp, false);
        }
    }
}

void GameManager::StartButton() {
    SetActiveIf(startPanel, false);
    if (auto* mainUI = FindMainUI()) mainUI->PlayUIScreen();
    if (twIntroBlock) {
        twIntroBlock->gameObject().SetActive(true);
        twIntroBlock->delay = 0.f;
        twIntroBlock->eventReceiver = &gameObject();
        // One tween serves both halves of the intro: forward ends in IntroStartFinish, reverse in
        // IntroEndFinish. The receiver is called by name, so this string must change together with
        // the method and its SK_METHODS entry.
        twIntroBlock->callWhenFinished = "IntroStartFinish";
        twIntroBlock->PlayForward();
    }
    if (playerIntro) playerIntro->PlayIntroStart(nullptr);
}

void GameManager::IntroStartFinish() {
    if (twIntroBlock) {
        twIntroBlock->delay = 0.2f;
        twIntroBlock->eventReceiver = &gameObject();
        twIntroBlock->callWhenFinished = "IntroEndFinish";
        twIntroBlock->PlayReverse();
    }
    if (playerIntro) {
        playerIntro->transform().setLocalScale({1.f, 1.f, 1.f});
        // Go hangs on the character's intro, while IntroEndFinish only hides the tween's object,
        // so it does not matter which of the two ends first.
        playerIntro->PlayIntroEnd([this] { Go(); });
    }
}

void GameManager::IntroEndFinish() {
    if (twIntroBlock) twIntroBlock->gameObject().SetActive(false);
}

void GameManager::Go() {
    // Switching off first lets the effect start again on a replay, when it may still be active
    // from the run before.
    SetActiveIf(gameStartEffect, false);
    SetActiveIf(gameStartEffect, true);
}

void GameManager::GameStart() {
    SetActiveIf(pauseButton, true);
    if (auto* score = ScoreManager::Instance()) {
        score->Init();
        score->SetEnable(true);
    }
    if (auto* found = FindSpawner()) found->Spawn();
    if (playerShoot) playerShoot->setEnabled(true);
    if (playerMovement) playerMovement->setEnabled(true);
    // This has to come last: PauseButton turns off the controls and the score that the lines above
    // turn on, so an earlier call would be undone.
    if (inBackground_) PauseButton();
}

// Stops scaled time and also disables movement and shooting. ResumeButton reverses each of these
// steps, so a change to one needs its counterpart in the other.
void GameManager::PauseButton() {
    SetActiveIf(pauseButton, false);
    PausedPanelActivation();
    SetScoreVisible(false);
    if (auto* audio = AudioManager::Instance()) audio->StopBackgroundMusic();
    Time::setTimeScale(0.f);
    if (playerMovement) playerMovement->setEnabled(false);
    if (playerShoot) playerShoot->setEnabled(false);
}

void GameManager::ResumeButton() {
    Time::setTimeScale(1.f);
    if (auto* audio = AudioManager::Instance()) audio->PlayBackgroundMusic();
    SetScoreVisible(true);
    SetActiveIf(pauseButton, true);
    SetActiveIf(pausedPanel, false);
    if (playerMovement) playerMovement->setEnabled(true);
    if (playerShoot) playerShoot->setEnabled(true);
}

void GameManager::HomeButton() {
    // The time scale is global rather than part of the scene, so it goes back to 1 before the
    // reload; otherwise the new scene could start frozen.
    ResumeButton();
    RestartButton();
}

void GameManager::RestartButton() {
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex());
}

void GameManager::EndPanelActivation() {
    // The dead player's collider stays, so more blocks can touch it; only the first touch ends the run.
    // Repeating the steps would reopen the revive screen over the game-over screen (and offer a revive
    // after the player gave up).
    if (gameIsOver) return;
    gameIsOver = true;
    Application::Vibrate(100);
    // Drops the spawner's pending calls; Revive schedules Spawn anew.
    if (auto* found = FindSpawner()) found->CancelInvoke();
    if (auto* audio = AudioManager::Instance()) audio->DeathSound();

    if (playerMovement) playerMovement->setEnabled(false);
    if (playerShoot) playerShoot->setEnabled(false);
    SetPlayerSpriteVisible(false);
    if (player) {
        if (auto* burst = player->GetComponentInChildren<ParticleSystem>()) burst->Play();
    }

    for (GameObject* obj : FindGameObjectsWithTag("ThreeBullets")) Destroy(obj);
    for (GameObject* obj : FindGameObjectsWithTag("FasterShoot")) Destroy(obj);
    for (GameObject* obj : FindGameObjectsWithTag("Token")) obj->SetActive(false);

    SetActiveIf(startPanel, false);
    if (auto* ui = UIManager::Instance()) {
        // A count of 0 or 1 offers a revive. From 2 on the run is final, so the record is saved
        // and the game-over screen opens.
        if (ReviveUI::mReviveCount >= 2) {
            if (auto* user = UserData::Instance()) user->SaveToFile();
            ui->UIOnOff(eUI_Category::UI_GameOver, ui->UI_GameOver);
        } else {
            ui->UIOnOff(eUI_Category::UI_Revive, ui->UI_Revive);
        }
    }
    SetActiveIf(pausedPanel, false);
    SetScoreVisible(false);
    SetActiveIf(pauseButton, false);
}

void GameManager::Revive() {
    // The blocks go first, so the player does not return in contact with the one that ended the
    // run.
    for (GameObject* obj : FindGameObjectsWithTag("Obstacle")) Destroy(obj);
    // Reopens the guard in EndPanelActivation, so that the next death counts.
    gameIsOver = false;
    useRevive = true;
    if (auto* ui = UIManager::Instance()) ui->DeActiveUI(eUI_Category::UI_Revive, ui->UI_Revive);
    SetActiveIf(pauseButton, true);
    SetScoreVisible(true);
    SetPlayerSpriteVisible(true);
    if (playerMovement) playerMovement->setEnabled(true);
    if (playerShoot) playerShoot->setEnabled(true);
    // Rows start again only after 2 seconds, which gives the player a moment with an empty field.
    if (auto* found = FindSpawner()) found->Invoke("Spawn", 2.f);
    if (inBackground_) PauseButton();  // a reward that arrives while the app is still away
}

void GameManager::RePlay() {
    // Blocks still falling from the last run would meet the character on its way in.
    for (GameObject* obj : FindGameObjectsWithTag("Obstacle")) Destroy(obj);
    GameInit();
    // RetryButton arrives here from a pause with the time scale still 0, so time must run again
    // before the intro is played.
    ResumeButton();
    if (auto* ui = UIManager::Instance()) SetActiveIf(ui->UI_GameOver, false);
    gameIsOver = false;
    if (auto* score = ScoreManager::Instance()) {
        score->score = 0;
        score->SetScoreText("0");
    }
    if (playerShoot) playerShoot->BuffInit();
    if (auto* found = FindSpawner()) found->ObstacleLevelInit();
    if (auto* cam = CameraResolution::FindMain()) {
        cam->mBaseOthoSize = 7.1f;
        // An old size of 0 makes CheckResolution refit even if the base size did not change during
        // the run.
        cam->mOldBaseOthoSize = 0.f;
        cam->CheckResolution();
        cam->transform().setPosition(Vector3{0.f, 0.f, 0.f} - Vector3::forward() * 10.f);
    }
    GameOverUI::Init();
    if (playerMovement) playerMovement->mapWidth = 3.5f;
    SetPlayerSpriteVisible(true);
    if (auto* user = UserData::Instance()) user->SaveToFile();
    // Skips the tween of StartButton and joins the chain at the character's intro; Go then leads
    // to GameStart, which starts the spawner.
    if (playerIntro) playerIntro->PlayIntroEnd([this] { Go(); });
}

void GameManager::RetryButton() {
    // The run being left must leave nothing behind: its next row, token and power-up are still due, and
    // its pickups are still falling.
    if (auto* found = FindSpawner()) found->CancelInvoke();
    for (PowerUp* pickup : FindObjectsOfType<PowerUp>()) Destroy(&pickup->gameObject());
    for (GameObject* obj : FindGameObjectsWithTag("Token")) obj->SetActive(false);
    // RePlay destroys the blocks itself, so only pending calls, pickups and tokens needed clearing
    // above.
    RePlay();
}

void GameManager::PausedPanelActivation() {
    SetActiveIf(startPanel, false);
    SetActiveIf(pausedPanel, true);
}

void GameManager::StartPanelActivation() {
    useRevive = false;
    Initialize();
    SetActiveIf(startPanel, true);
    if (auto* mainUI = FindMainUI()) mainUI->BaseUIScreen();
    SetActiveIf(pausedPanel, false);
}

void GameManager::Initialize() {
    SetScoreVisible(false);
    SetActiveIf(pauseButton, false);
}

// Static state such as ReviveUI::mReviveCount survives a scene reload, so Start comes through here
// as well as RePlay.
void GameManager::GameInit() {
    useRevive = false;
    ReviveUI::InitRevive();
    GameOverUI::InitUsedGold2x();
}

void GameManager::DisconnectedPopup() {
    // Off and on again: a second press while the notice still shows starts its fade again.
    SetActiveIf(disconnectedPopup, false);
    SetActiveIf(disconnectedPopup, true);
}

void GameManager::QuitGame(bool save) {
    if (auto* user = UserData::Instance()) user->QuitGame(save);
}

// Searches the scene on each call and does not read the spawner field; the result can be null, so
// callers test it.
Spawner* GameManager::FindSpawner() const {
    return FindObjectOfType<Spawner>();
}

void GameManager::SetPlayerSpriteVisible(bool visible) {
    // Only the renderer is switched, so the player object stays active and its particle burst can
    // still play on death.
    if (playerSkin && playerSkin->sprPlayerSkin) playerSkin->sprPlayerSkin->setEnabled(visible);
}
