#pragma once

#include <utility>
#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "game/ui/eUI_Category.h"

class MainUI;

// The screen manager of the main scene: opens and closes screens by identifier and keeps the register
// of what is open. At most one normal screen is registered at a time; popups toggle independently.
class UIManager : public engine::Cloneable<UIManager> {
public:
    static UIManager* Instance();

    MainUI* mainUI = nullptr;
    engine::GameObject* UI_Projectile = nullptr;
    engine::GameObject* UI_Character = nullptr;
    engine::GameObject* UI_Shop = nullptr;
    engine::GameObject* UI_Revive = nullptr;
    engine::GameObject* UI_GameOver = nullptr;
    engine::GameObject* PopupUI_Setting = nullptr;
    engine::GameObject* popupUI_Setting_IOS = nullptr;
    engine::GameObject* PopupUI_Purchase = nullptr;
    engine::GameObject* PopupUI_Confirm = nullptr;
    engine::GameObject* noAdsPopUp = nullptr;
    engine::GameObject* loadingPopUp = nullptr;

    bool IsActiveUI(eUI_Category id) const;
    void ActiveUI(eUI_Category id, engine::GameObject* obj);
    void DeActiveUI(eUI_Category id, engine::GameObject* obj);
    void UIOnOff(eUI_Category id, engine::GameObject* obj = nullptr);
    void DeActiveNormalUI();
    void DeActiveAllUI();
    // The Back key, as a phone's app answers it: closes the popup on screen that opened last, else the
    // main menu's free-gems offer, else a collection or shop screen goes back home (as the Home tab
    // does), else the game over goes home (as its Home button does). False when none of them is
    // showing: the home screen and the run (play, pause, the revive screen) leave Back to the run's
    // double press that quits.
    bool Back();

    void Awake() override;
    void OnDestroy() override;

private:
    static UIManager* instance;
    // Kept in opening order: the order in which the register is walked when closing.
    std::vector<std::pair<eUI_Category, engine::GameObject*>> mDicPopupUI;
};
