/*
 * Keeps the list of open screens and popups in the order they were opened, and shows or hides
 * their objects along with it. UIOnOff is the switch: it replaces the current normal screen,
 * toggles anything else, and closes everything for None. Whether something is open is decided by
 * the list alone, while Back also asks whether the object is really visible.
 */
#include "game/ui/UIManager.h"

#include <algorithm>

#include "game/ui/GameOverUI.h"
#include "game/ui/MainUI.h"

UIManager* UIManager::instance = nullptr;

UIManager* UIManager::Instance() {
    return instance;
}

void UIManager::Awake() {
    instance = this;
}

void UIManager::OnDestroy() {
    // Only the registered manager clears the pointer, so destroying an older one leaves its
    // successor in place.
    if (instance == this) instance = nullptr;
}

bool UIManager::IsActiveUI(eUI_Category id) const {
    return std::any_of(mDicPopupUI.begin(), mDicPopupUI.end(), [id](const auto& e) { return e.first == id; });
}

void UIManager::ActiveUI(eUI_Category id, engine::GameObject* obj) {
    if (IsActiveUI(id)) return;
    if (obj) obj->SetActive(true);
    mDicPopupUI.emplace_back(id, obj);
}

void UIManager::DeActiveUI(eUI_Category id, engine::GameObject* obj) {
    auto it =
        std::find_if(mDicPopupUI.begin(), mDicPopupUI.end(), [id](const auto& e) { return e.first == id; });
    if (it == mDicPopupUI.end()) return;
    // The entry goes first, so whatever hiding the object sets off already finds this screen
    // closed.
    mDicPopupUI.erase(it);
    if (obj) obj->SetActive(false);
}

void UIManager::UIOnOff(eUI_Category id, engine::GameObject* obj) {
    if (id == eUI_Category::None) {
        DeActiveAllUI();
        return;
    }
    const bool registered = IsActiveUI(id);
    if (IsNormalUI(id)) {
        // Asking for the normal screen that is already open changes nothing, whereas a second
        // request for a popup closes it.
        if (registered) return;
        DeActiveNormalUI();
        ActiveUI(id, obj);
    } else if (registered) {
        DeActiveUI(id, obj);
    } else {
        ActiveUI(id, obj);
    }
}

void UIManager::DeActiveNormalUI() {
    if (mDicPopupUI.empty()) return;
    // DeActiveUI erases from the list, so the loop walks a copy. It stops at the first match
    // because UIOnOff keeps at most one normal screen open.
    const auto snapshot = mDicPopupUI;
    for (const auto& [id, obj] : snapshot) {
        if (IsNormalUI(id)) {
            DeActiveUI(id, obj);
            return;
        }
    }
}

void UIManager::DeActiveAllUI() {
    if (mDicPopupUI.empty()) return;
    const auto snapshot = mDicPopupUI;
    // Closes the newest first; an entry that has left the list meanwhile is skipped by DeActiveUI.
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) DeActiveUI(it->first, it->second);
}

// Handles one thing per press: the newest visible popup, then the ads popup, then a list screen,
// then the game over. False means nothing here used the press.
bool UIManager::Back() {
    auto showing = [](const engine::GameObject* obj) { return obj && obj->activeInHierarchy(); };
    for (auto it = mDicPopupUI.rbegin(); it != mDicPopupUI.rend(); ++it) {
        if (IsNormalUI(it->first) || !showing(it->second)) continue;
        // This erases from the list being walked, so the loop has to end right after it.
        DeActiveUI(it->first, it->second);
        return true;
    }
    if (mainUI && showing(mainUI->adsPopup)) {
        mainUI->OnClick_Ads_PopUp_Close();
        return true;
    }
    for (const auto& [id, obj] : mDicPopupUI) {
        const bool listScreen = id == eUI_Category::UI_Character || id == eUI_Category::UI_Projectile ||
                                id == eUI_Category::UI_Shop;
        if (!listScreen || !showing(obj)) continue;
        if (mainUI)
            mainUI->OnClick_Home();
        else
            UIOnOff(eUI_Category::None);
        return true;
    }
    // The game over goes home as its Home button does; the revive screen stays, so a stray Back never
    // gives up a revive (nor skips the game over, which keeps the best score).
    if (IsActiveUI(eUI_Category::UI_GameOver) && showing(UI_GameOver))
        if (auto* over = UI_GameOver->GetComponent<GameOverUI>()) {
            over->OnClick_Home();
            return true;
        }
    return false;
}
