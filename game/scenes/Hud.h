#pragma once

#include <array>

#include "engine/core/GameObject.h"

namespace engine {
class Text;
class Tween;
}  // namespace engine
class MainUI;
class BuffIcons;
class SteerHint;

// The main scene's screen-space UI apart from the screens and popups: the score, the pause control, the
// start panel, the pause popup, the intro's covering block, the "go" effect, the main menu (MainMenu)
// and the notices. Buttons send their operations by name to `controller`.
//
// Drawing order, back to front: the run's HUD, the start panel, the intro block, the
// go effect, `overlays` (the normal screens), the main menu, `results` (revive and game over), `popups`,
// the notices. So the top bar and the tabs stay over the collection and shop screens, the gold pill
// that stays on during a run lies under the dim of the end-of-run screens and of the popups, and popups
// cover everything but the notices.
class Hud {
public:
    engine::GameObject* canvas = nullptr;
    engine::GameObject* safe = nullptr;  // the run's HUD, inside the safe area
    engine::Text* scoreText = nullptr;
    BuffIcons* buffs = nullptr;      // its firing component is the player's, set by the scene
    SteerHint* steerHint = nullptr;  // its steering is the player's, set by the scene
    MainUI* mainUI = nullptr;
    engine::GameObject* pauseButton = nullptr;
    engine::GameObject* startPanel = nullptr;
    engine::Tween* introTween = nullptr;
    engine::GameObject* goEffect = nullptr;
    engine::GameObject* escapePopUp = nullptr;
    engine::GameObject* disconnectedPopup = nullptr;
    engine::GameObject* overlays = nullptr;  // where the normal screens go: above the play UI
    engine::GameObject* results = nullptr;   // the end-of-run screens: above the main menu
    engine::GameObject* popups = nullptr;    // where the popups go: above the end-of-run screens
    engine::GameObject* notices = nullptr;   // the short messages, over everything
    engine::GameObject* noAdsPopUp = nullptr;
    engine::GameObject* loadingPopUp = nullptr;
    engine::GameObject* saveFailedPopUp = nullptr;   // progress cannot be saved (SaveFailNotice)
    std::array<engine::GameObject*, 5> tabBadges{};  // see MainMenu

    static Hud Build(engine::GameObject* controller);

private:
    void BuildScore();
    void BuildBacking();
    void BuildBuffs();
    void BuildSteerHint();
    void BuildStartPanel(engine::GameObject* controller);
    void BuildPause(engine::GameObject* controller);
    void BuildIntroBlock();
    void BuildGoEffect();
    void BuildNotices();
    void BuildSaveFailNotice(engine::GameObject* area);
};
