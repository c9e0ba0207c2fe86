#pragma once

#include <functional>
#include <string>

#include "engine/core/Cloneable.h"
#include "engine/core/Routine.h"

// The game's one entry point to the ad-mediation SDK (AdsSdk::Current()). Started at the end of the
// boot, it keeps one ad loaded for each of the ten placements below and shows a rewarded ad or an
// interstitial on request: the loading notice covers the screen while it waits (17 checks, 0.25 s
// apart, scaled time) for the placement's ad, then the ad is shown or the request gives up. Failed
// loads are asked again every 3 s without limit; a closed or failed ad is replaced by a new load.
//
// A rewarded request's reward pays at most once: the first reward event of the placement it was asked
// for takes it, whatever else the SDK reports afterwards (the same reward twice, a reward of another
// placement's ad).
class AdsManager : public engine::Cloneable<AdsManager> {
public:
    // The one live manager (the first made while none lives), or nullptr.
    static AdsManager* Instance();

    // Ad unit ids.
    static inline const std::string first_ad = "0ca5d74dedd22931";     // interstitial, first game overs
    static inline const std::string gameplay = "23b4f42604ac39ba";     // interstitial, every few game overs
    static inline const std::string main_reward = "b0f61155ade3267f";  // main menu's free gems
    static inline const std::string shop_reward = "f4c33e4e2fcbe716";  // shop entries paid by an ad
    static inline const std::string gameover_reward = "1e33600bd267ac60";  // double gold
    static inline const std::string continue_reward = "992ac792dba9b936";  // revive
    static inline const std::string shop_character = "fbc969ccbbd6f285";   // ad-paid characters
    static inline const std::string shop_weapon = "2f8d389888d7b77e";      // ad-paid projectiles
    static inline const std::string shop_character_upgrade = "776bf33c25d14068";
    static inline const std::string shop_weapon_upgrade = "23ee924b2a124b27";
    // The ad-mediation account's key, a setting of the build.
    static const std::string& SdkKey();

    // The reward of the latest rewarded request and the placement it was asked for; a new request
    // replaces both. Taken (and so cleared) by the first reward event of that placement.
    std::function<void()> adReward;
    std::string adRewardUnit;

    // Starts the SDK; then every placement gets its first load. Called once, by the boot.
    void Init();
    // Stores reward, covers the screen with the loading notice and shows the placement's rewarded ad
    // when it is ready. reward runs when the SDK reports the reward earned, and not at all otherwise.
    void ShowRewarded(std::function<void()> reward, const std::string& id);
    // The same for an interstitial: action runs just before the ad shows, falseAction (may be empty)
    // when no ad could be shown.
    void ShowInter(const std::string& id, std::function<void()> action,
                   std::function<void()> falseAction = {});
    void InitializeRewardedAds();
    void InitializeInter();
    void LoadInterAd(const std::string& id);

    // Makes the object that carries the manager, kept across scene loads, unless a manager lives
    // already; returns the live one. The boot makes it; tests that start in the main scene may.
    static AdsManager* CreateKept();

    void Awake() override;
    void OnDestroy() override;

private:
    void LoadRewardedAd(const std::string& id);
    engine::Routine Co_ShowRewarded(std::string id);
    engine::Routine Co_ShowInter(std::string id, std::function<void()> action,
                                 std::function<void()> falseAction);
    engine::Routine Co_RetryRewarded(std::string id);
    engine::Routine Co_RetryInter(std::string id);
};
