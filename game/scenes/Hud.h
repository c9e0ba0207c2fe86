#pragma once

#include "engine/core/GameObject.h"

namespace engine {
class Text;
class Tween;
}  // namespace engine
class MainUI;

// The main scene's screen-space UI apart from the result screens: the score, the main-menu overlay
// (gold, gems, best score), the pause control, the start panel, the pause popup, the intro's covering
// block, the "go" effect and the two notices. Buttons send their operations by name to `controller`.
class Hud {
public:
    engine::GameObject* canvas = nullptr;
    engine::Text* scoreText = nullptr;
    MainUI* mainUI = nullptr;
    engine::GameObject* pauseButton = nullptr;
    engine::GameObject* startPanel = nullptr;
    engine::GameObject* pausedPanel = nullptr;
    engine::Tween* introTween = nullptr;
    engine::GameObject* goEffect = nullptr;
    engine::GameObject* escapePopUp = nullptr;
    engine::GameObject* disconnectedPopup = nullptr;
    engine::GameObject* overlays = nullptr;  // where the result screens go: above the play UI

    static Hud Build(engine::GameObject* controller);

private:
    void BuildScore();
    void BuildMenu();
    void BuildStartPanel(engine::GameObject* controller);
    void BuildPause(engine::GameObject* controller);
    void BuildIntroBlock();
    void BuildGoEffect();
    void BuildNotices();
};
