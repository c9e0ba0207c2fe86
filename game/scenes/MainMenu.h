#pragma once

#include <array>

#include "engine/core/GameObject.h"
#include "game/ui/MainUI.h"

// The main menu's layout: the top bar (gold, gems, best score, settings), the bottom tabs (Character,
// Egg, Home, Shop and the free-gems ad button) and the free-gems offer popup. Its behaviour is MainUI.
class MainMenu {
public:
    MainUI* mainUI = nullptr;
    // The upgrade / purchase markers on the tabs, by MainUI::eBottomBtn (Home and Ads have none); the
    // screens of those tabs switch them.
    std::array<engine::GameObject*, static_cast<size_t>(MainUI::eBottomBtn::End)> tabBadges{};

    // The overlay goes under `parent` (the canvas), fitted to the safe area; the offer popup under
    // `popups`, above the overlay.
    static MainMenu Build(engine::GameObject* parent, engine::GameObject* popups);

    static constexpr float kTopBarHeight = 150.f;  // canvas units from the safe area's top
    static constexpr float kTabBarHeight = 236.f;  // canvas units from the safe area's bottom

private:
    void BuildTop(engine::GameObject* root);
    void BuildBottom(engine::GameObject* root);
    void BuildAdsPopup(engine::GameObject* popups);
};
