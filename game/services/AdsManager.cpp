/*
 * Drives rewarded ads and interstitials through the current AdsSdk. Init starts the SDK, whose
 * initialized event installs both sets of handlers and requests the first loads; from then on the
 * handlers keep placements filled by loading again after a failure or a close. A show request runs
 * as a coroutine that polls for readiness while the loading notice is up. For rewarded ads the
 * payment travels separately: ShowRewarded stores it in adReward and adRewardUnit, and the SDK's
 * reward event takes it from there.
 */
#include "game/services/AdsManager.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "game/run/GLog.h"
#include "game/services/AdsSdk.h"
#include "game/ui/UIManager.h"

#ifndef SKORBIT_AD_SDK_KEY
#error "SKORBIT_AD_SDK_KEY is a setting of the build (CMake cache)"
#endif

using namespace engine;

namespace {

// The first check comes before any wait, so 16 waits lie between 17 checks: 16 x 0.25 s, about 4 s
// until a request gives up.
constexpr int kShowWaits = 16;  // 17 checks in all
constexpr float kShowCheckInterval = 0.25f;
constexpr float kLoadRetryDelay = 3.f;

ObjectRef<AdsManager> gInstance;

// Does nothing when there is no UIManager or it has no loading popup, so ad requests also work in
// a scene without that UI.
void SetLoadingPopUp(bool active) {
    if (UIManager* ui = UIManager::Instance())
        if (ui->loadingPopUp) ui->loadingPopUp->SetActive(active);
}

void ShowNoAdsPopUp() {
    if (UIManager* ui = UIManager::Instance())
        if (ui->noAdsPopUp) {
            // Off and on again: an ad asked for while the notice still shows starts its fade again.
            ui->noAdsPopUp->SetActive(false);
            ui->noAdsPopUp->SetActive(true);
        }
}

}  // namespace

AdsManager* AdsManager::Instance() {
    return gInstance.get();
}

const std::string& AdsManager::SdkKey() {
    static const std::string key = SKORBIT_AD_SDK_KEY;
    return key;
}

// The result is read back through Instance(), which Awake fills, so callers get the registered
// manager.
AdsManager* AdsManager::CreateKept() {
    if (AdsManager* live = Instance()) return live;
    GameObject* object = GameObject::Create("AdsManager");
    DontDestroyOnLoad(object);
    object->AddComponent<AdsManager>();
    return Instance();
}

// The first manager keeps the slot while it lives; a later one does not replace it, and its
// OnDestroy leaves the slot alone.
void AdsManager::Awake() {
    if (!gInstance) gInstance = ObjectRef<AdsManager>(this);
}

void AdsManager::OnDestroy() {
    if (gInstance.get() == this) gInstance = {};
}

void AdsManager::Init() {
    AdsSdk& sdk = AdsSdk::Current();
    ObjectRef<AdsManager> self(this);
    // Set before InitializeSdk so the event finds its handler. The handlers hold an ObjectRef
    // instead of `this`, because the SDK may still call them after the manager is destroyed.
    sdk.SetSdkInitializedHandler([self] {
        if (AdsManager* me = self.get()) {
            me->InitializeRewardedAds();
            me->InitializeInter();
        }
    });
    sdk.SetSdkKey(SdkKey());
    sdk.InitializeSdk();
}

void AdsManager::InitializeRewardedAds() {
    ObjectRef<AdsManager> self(this);
    AdsSdk::RewardedHandlers handlers;
    handlers.onLoaded = [](const std::string& unit) { Debug::LogError("RewardedAd Load Success : " + unit); };
    handlers.onLoadFailed = [self](const std::string& unit, int) {
        if (AdsManager* me = self.get()) me->StartCoroutine(me->Co_RetryRewarded(unit));
    };
    handlers.onDisplayed = [](const std::string&) {};
    handlers.onClicked = [](const std::string&) {};
    handlers.onDisplayFailed = [self](const std::string& unit, int errorCode) {
        if (AdsManager* me = self.get()) me->LoadRewardedAd(unit);
        GLog::Log(
            fmt::format("HandleRewardedAdFailedToShow event received with message: {}{}", unit, errorCode));
    };
    // Closing the ad pays nothing by itself; only onReceivedReward runs the stored reward.
    handlers.onHidden = [self](const std::string& unit) {
        if (AdsManager* me = self.get()) me->LoadRewardedAd(unit);
        SetLoadingPopUp(false);
    };
    handlers.onReceivedReward = [self](const std::string& unit, const AdsSdk::Reward& reward) {
        GLog::Log(
            fmt::format("HandleRewardedAdRewarded event received for {} {}", reward.amount, reward.label));
        AdsManager* me = self.get();
        if (!me) return;
        if (!me->adReward) {
            GLog::Log("[Ads] a reward of " + unit + " with nothing left to pay: ignored");
            return;
        }
        // With a request for shop_reward pending, a reward event of main_reward stops here and
        // leaves adReward in place, so the shop_reward event can still pay it.
        if (unit != me->adRewardUnit) {
            GLog::Log("[Ads] a reward of " + unit + " while the request was for " + me->adRewardUnit +
                      ": ignored");
            return;
        }
        // Taken before it runs: a second report of the same ad finds nothing to pay, and the reward may
        // itself start another rewarded request, which sets a new one.
        std::function<void()> earned = std::move(me->adReward);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly for the
        // `!me->adReward` test above to hold on the next event.
        me->adReward = nullptr;
        me->adRewardUnit.clear();
        earned();
    };
    // Installed before the first loads, so that no load result arrives without a handler.
    AdsSdk::Current().SetRewardedHandlers(std::move(handlers));
    for (const std::string* unit :
         {&main_reward, &shop_reward, &gameover_reward, &continue_reward, &shop_character, &shop_weapon,
          &shop_character_upgrade, &shop_weapon_upgrade})
        LoadRewardedAd(*unit);
}

void AdsManager::InitializeInter() {
    ObjectRef<AdsManager> self(this);
    AdsSdk::InterstitialHandlers handlers;
    handlers.onLoaded = [](const std::string& unit) {
        Debug::LogError("InterstitialAd Load Success : " + unit);
    };
    handlers.onLoadFailed = [self](const std::string& unit, int) {
        if (AdsManager* me = self.get()) me->StartCoroutine(me->Co_RetryInter(unit));
    };
    handlers.onDisplayed = [](const std::string&) {};
    handlers.onClicked = [](const std::string&) {};
    handlers.onDisplayFailed = [self](const std::string& unit, int errorCode) {
        if (AdsManager* me = self.get()) me->LoadInterAd(unit);
        GLog::Log(fmt::format("HandleInterstitialAdFailedToShow event received with message: {}{}", unit,
                              errorCode));
    };
    handlers.onHidden = [self](const std::string& unit) {
        if (AdsManager* me = self.get()) me->LoadInterAd(unit);
    };
    AdsSdk::Current().SetInterstitialHandlers(std::move(handlers));
    LoadInterAd(first_ad);
    LoadInterAd(gameplay);
}

void AdsManager::LoadRewardedAd(const std::string& id) {
    AdsSdk::Current().LoadRewardedAd(id);
}

void AdsManager::LoadInterAd(const std::string& id) {
    AdsSdk::Current().LoadInterstitial(id);
}

// If this load fails too, onLoadFailed starts a new coroutine, so the repetition runs through the
// SDK's events and not through a loop here. The id is taken by value because the handler's
// reference may be gone after the wait.
Routine AdsManager::Co_RetryRewarded(std::string id) {
    co_await WaitForSeconds(kLoadRetryDelay);
    LoadRewardedAd(id);
}

Routine AdsManager::Co_RetryInter(std::string id) {
    co_await WaitForSeconds(kLoadRetryDelay);
    LoadInterAd(id);
}

// The reward and its unit are stored before the coroutine starts, since the reward event compares
// against both.
void AdsManager::ShowRewarded(std::function<void()> reward, const std::string& id) {
    adReward = std::move(reward);
    adRewardUnit = id;
    SetLoadingPopUp(true);
    StartCoroutine(Co_ShowRewarded(id));
}

Routine AdsManager::Co_ShowRewarded(std::string id) {
    for (int count = 0;; ++count) {
        if (AdsSdk::Current().IsRewardedAdReady(id)) {
            SetLoadingPopUp(false);
            AdsSdk::Current().ShowRewardedAd(id);
            co_return;
        }
        // Tested after the readiness check, so the last check, at count 16, is followed by giving
        // up and not by another wait.
        if (count >= kShowWaits) break;
        co_await WaitForSeconds(kShowCheckInterval);
    }
    GLog::Log("[Ads] no rewarded ad ready for " + id);
    LoadRewardedAd(id);
    ShowNoAdsPopUp();
    SetLoadingPopUp(false);
}

void AdsManager::ShowInter(const std::string& id, std::function<void()> action,
                           std::function<void()> falseAction) {
    SetLoadingPopUp(true);
    StartCoroutine(Co_ShowInter(id, std::move(action), std::move(falseAction)));
}

// One request calls either action or falseAction, not both. If the SDK then fails to display the
// ad, action has already run and falseAction stays uncalled; onDisplayFailed only loads a
// replacement.
Routine AdsManager::Co_ShowInter(std::string id, std::function<void()> action,
                                 std::function<void()> falseAction) {
    for (int count = 0;; ++count) {
        if (AdsSdk::Current().IsInterstitialReady(id)) {
            SetLoadingPopUp(false);
            if (action) action();
            AdsSdk::Current().ShowInterstitial(id);
            co_return;
        }
        if (count >= kShowWaits) break;
        co_await WaitForSeconds(kShowCheckInterval);
    }
    GLog::Log("[Ads] no interstitial ready for " + id);
    LoadInterAd(id);
    // Runs while the loading notice is still up. Unlike a rewarded request, a failed interstitial
    // shows no "no ads" notice, so the caller's falseAction is what carries the game on.
    if (falseAction) falseAction();
    SetLoadingPopUp(false);
}
