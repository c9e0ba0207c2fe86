#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Cloneable.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace engine {
class Text;
class Animator;
class Button;
}  // namespace engine

// The main-menu overlay: gems, gold and the best score along the top, the bottom tabs (Character, Egg,
// Home, Shop) and the free-gems ad button, and the switch from menu mode to run mode.
//
// The tabs open their screens through UIManager; the selected tab is drawn at 1.2 and the one it
// replaces at 0.8. The free-gems offer grants 5 gems for a rewarded ad and then keeps its button
// disabled for one minute (a process restart clears the lock).
//
// Refresh() also refreshes the projectile, character and shop screens (whether open or not), which
// rebuilds their lists and the badges on the tabs: it sends "Refresh" by name to the behaviours on
// UIManager's UI_Projectile, UI_Character and UI_Shop objects, so those screens list Refresh in their
// SK_METHODS.
class MainUI : public engine::Cloneable<MainUI> {
public:
    enum class eBottomBtn : int32_t { Character = 0, Egg = 1, Home = 2, Shop = 3, Ads = 4, End = 5 };

    engine::Text* TextGem = nullptr;
    engine::Text* TextGold = nullptr;
    engine::Text* BestScore = nullptr;
    engine::Transform* Top_Left = nullptr;  // hidden during a run
    engine::Transform* Top = nullptr;       // stays during a run
    engine::Transform* Bottom = nullptr;    // hidden during a run
    engine::Animator* goldGetAni = nullptr;
    // By eBottomBtn.
    std::array<engine::Button*, static_cast<size_t>(eBottomBtn::End)> mBottomBtn{};
    engine::GameObject* adsPopup = nullptr;
    eBottomBtn eCurSelectBtn = eBottomBtn::Home;
    // On the free-gems tab: its caption, and the countdown shown in its place while the button rests.
    engine::GameObject* adsCaption = nullptr;
    engine::Text* adsCountdown = nullptr;

    // UTC ticks of the last free-gems reward; not saved, so a restart lifts the lock.
    static inline std::int64_t sLastWatchingAds = 0;
    static constexpr std::int32_t kFreeGems = 5;

    void Awake() override;
    void OnEnable() override;
    // Shows the best score's caption in the current language; a language switch calls it.
    void ReSet();

    // Gold, the three list screens (and so the tab badges), gems and the best score.
    void Refresh();
    void Refresh_Gold();
    void RefreshBadge();
    // The gold pickup animation.
    void GetGold();
    // Run mode: hides Top_Left and Bottom.
    void PlayUIScreen();
    void BaseUIScreen() {}

    void OnClick_Setting();
    void OnClick_Player();
    void OnClick_Egg();
    void OnClick_Home();
    void OnClick_Shop();
    void OnClick_Ads_PopUp();
    void OnClick_Ads_PopUp_Close();
    void OnClick_Ads();

    SK_METHODS(MainUI, Refresh, ReSet, OnClick_Setting, OnClick_Player, OnClick_Egg, OnClick_Home,
               OnClick_Shop, OnClick_Ads_PopUp, OnClick_Ads_PopUp_Close, OnClick_Ads)

private:
    void CB_Ads();
    // Ticks left of the minute after the last free-gems reward (0 once it has passed).
    static std::int64_t AdsLockRemaining();
    engine::Routine Co_CheckAdsBtn();
    void ButtonScale(eBottomBtn selectBtn, bool applyForce);
    void RestartAdsCheck();
    // The tab's countdown while the lock lasts (remainTicks > 0), its caption otherwise.
    void ShowAdsLock(std::int64_t remainTicks);

    engine::Coroutine checkAds_;
};
