#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "game/run/Singleton.h"

namespace engine {
class Tween;
}
class PlayerSkin;
class PlayerMovement;
class Shoot;
class PlayerIntro;
class Spawner;
class DirectMoving;
class ShopUI;
class CharacterUI;
class ProjectileUI;

// The run controller: start panel, intro, play, pause (the control, or a keyboard's P), death, revive,
// game over, replay, home and the double Back press that quits. It switches the other parts on and off and
// calls their entry points.
class GameManager : public engine::Cloneable<GameManager, Singleton<GameManager>> {
public:
    engine::GameObject* startPanel = nullptr;
    engine::GameObject* pausedPanel = nullptr;
    engine::GameObject* pauseButton = nullptr;
    engine::Tween* twIntroBlock = nullptr;
    engine::GameObject* player = nullptr;
    PlayerSkin* playerSkin = nullptr;
    PlayerMovement* playerMovement = nullptr;
    Shoot* playerShoot = nullptr;
    PlayerIntro* playerIntro = nullptr;
    bool gameIsOver = false;
    bool useRevive = false;
    ShopUI* shopUI = nullptr;
    CharacterUI* characterUi = nullptr;
    ProjectileUI* projectileUI = nullptr;
    Spawner* spawner = nullptr;
    DirectMoving* background = nullptr;
    engine::GameObject* gameStartEffect = nullptr;
    engine::GameObject* escapePopUp = nullptr;
    engine::GameObject* disconnectedPopup = nullptr;
    bool escape = false;
    float time = 1.f;
    float timer = 0.f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Going to the background during play pauses the run as the pause control does; coming back leaves
    // the pause popup up until the player resumes. Play that begins while the app is away (the end of
    // an intro, a revive granted by an ad's answer) pauses at once.
    void OnApplicationPause(bool paused) override;
    // The quit may be held for many frames while the cloud copy is written: the run stands still from
    // the quit on (time scale 0, no firing, no steering), so nothing of a dying scene asks for a manager
    // that no longer answers.
    void OnApplicationQuit() override;

    void StartButton();
    void IntroStartFinish();
    void IntroEndFinish();
    void Go();
    void GameStart();
    void PauseButton();
    void ResumeButton();
    void HomeButton();
    void RestartButton();
    void EndPanelActivation();
    void Revive();
    void RePlay();
    // From the pause: a new run at once, as the game-over screen's replay starts one.
    void RetryButton();
    void PausedPanelActivation();
    void StartPanelActivation();
    void Initialize();
    void GameInit();
    void DisconnectedPopup();
    void QuitGame(bool save);

    SK_METHODS(GameManager, StartButton, IntroStartFinish, IntroEndFinish, Go, GameStart, PauseButton,
               ResumeButton, HomeButton, RestartButton, Revive, RePlay, RetryButton)

private:
    bool inBackground_ = false;

    Spawner* FindSpawner() const;
    void SetPlayerSpriteVisible(bool visible);
};
