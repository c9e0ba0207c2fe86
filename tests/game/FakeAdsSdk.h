#pragma once

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/services/AdsSdk.h"

// An ad SDK under a test's control. By default it initialises inside InitializeSdk, every load makes
// its ad ready at once (with the loaded event), and a shown rewarded ad is watched to the end at once
// (reward, then hidden; an interstitial is hidden). Each step can be held or made to fail instead, and
// the test then drives it: FinishInit, CompleteLoad, Close, FailToShow. Every request is recorded.
class FakeAdsSdk : public AdsSdk {
public:
    enum class Load { Ready, Fail, Hold };
    enum class Show { Watch, CloseEarly, Hold, Fail };

    bool initializeAtOnce = true;
    Load load = Load::Ready;
    Show show = Show::Watch;
    int loadErrorCode = 204;
    int showErrorCode = -5001;
    Reward reward{"Reward", 1};

    std::string sdkKey;
    bool initializeAsked = false;
    bool initialized = false;
    std::vector<std::string> rewardedLoads, interLoads;  // every load asked for, in order
    std::vector<std::string> rewardedShows, interShows;
    mutable int readyChecks = 0;
    std::set<std::string> ready;  // units whose ad is loaded (unit ids differ between the two kinds)
    RewardedHandlers rewarded;
    InterstitialHandlers inter;

    void SetSdkInitializedHandler(std::function<void()> handler) override {
        onInitialized = std::move(handler);
    }
    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void InitializeSdk() override {
        initializeAsked = true;
        if (initializeAtOnce) FinishInit();
    }
    void SetRewardedHandlers(RewardedHandlers handlers) override { rewarded = std::move(handlers); }
    void LoadRewardedAd(const std::string& unit) override {
        rewardedLoads.push_back(unit);
        if (load != Load::Hold) CompleteLoad(unit, load == Load::Ready);
    }
    bool IsRewardedAdReady(const std::string& unit) const override {
        ++readyChecks;
        return ready.count(unit) > 0;
    }
    void ShowRewardedAd(const std::string& unit) override {
        rewardedShows.push_back(unit);
        Present(unit);
    }
    void SetInterstitialHandlers(InterstitialHandlers handlers) override { inter = std::move(handlers); }
    void LoadInterstitial(const std::string& unit) override {
        interLoads.push_back(unit);
        if (load != Load::Hold) CompleteLoad(unit, load == Load::Ready);
    }
    bool IsInterstitialReady(const std::string& unit) const override {
        ++readyChecks;
        return ready.count(unit) > 0;
    }
    void ShowInterstitial(const std::string& unit) override {
        interShows.push_back(unit);
        Present(unit);
    }

    // Scripting.
    void FinishInit() {
        initialized = true;
        if (onInitialized) onInitialized();
    }
    void CompleteLoad(const std::string& unit, bool ok) {
        if (ok) ready.insert(unit);
        const bool isRewarded = IsRewardedUnit(unit);
        if (ok) {
            auto& handler = isRewarded ? rewarded.onLoaded : inter.onLoaded;
            if (handler) handler(unit);
        } else {
            auto& handler = isRewarded ? rewarded.onLoadFailed : inter.onLoadFailed;
            if (handler) handler(unit, loadErrorCode);
        }
    }
    // Closes a shown ad; a rewarded one watched to its end reports the reward first.
    void Close(const std::string& unit, bool watchedToTheEnd) {
        if (IsRewardedUnit(unit)) {
            if (watchedToTheEnd && rewarded.onReceivedReward) rewarded.onReceivedReward(unit, reward);
            if (rewarded.onHidden) rewarded.onHidden(unit);
        } else if (inter.onHidden) {
            inter.onHidden(unit);
        }
    }
    void FailToShow(const std::string& unit) {
        auto& handler = IsRewardedUnit(unit) ? rewarded.onDisplayFailed : inter.onDisplayFailed;
        if (handler) handler(unit, showErrorCode);
    }

    int LoadsOf(const std::string& unit) const {
        return static_cast<int>(std::count(rewardedLoads.begin(), rewardedLoads.end(), unit) +
                                std::count(interLoads.begin(), interLoads.end(), unit));
    }

private:
    // The rewarded units are the ones ever loaded or shown as rewarded.
    bool IsRewardedUnit(const std::string& unit) const {
        return std::count(rewardedLoads.begin(), rewardedLoads.end(), unit) > 0 ||
               std::count(rewardedShows.begin(), rewardedShows.end(), unit) > 0;
    }
    void Present(const std::string& unit) {
        ready.erase(unit);
        if (show == Show::Fail) {
            FailToShow(unit);
            return;
        }
        auto& displayed = IsRewardedUnit(unit) ? rewarded.onDisplayed : inter.onDisplayed;
        if (displayed) displayed(unit);
        if (show == Show::Watch || show == Show::CloseEarly) Close(unit, show == Show::Watch);
    }

    std::function<void()> onInitialized;
};
