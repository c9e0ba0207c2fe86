/*
 * Swallows each ad request and reports no ad as ready, so code written against AdsSdk runs without
 * ads.
 */
#pragma once

#include "game/services/AdsSdk.h"

// An ad SDK that never finishes initialising: nothing loads, nothing is ever ready.
class UnstartedAdsSdk : public AdsSdk {
public:
    // The handler is dropped, so work that waits for initialisation never starts.
    void SetSdkInitializedHandler(std::function<void()>) override {}
    void SetSdkKey(const std::string&) override {}
    void InitializeSdk() override {}
    // Also dropped: no reward or close event will arrive, and callers must not wait for one.
    void SetRewardedHandlers(RewardedHandlers) override {}
    void LoadRewardedAd(const std::string&) override {}
    bool IsRewardedAdReady(const std::string&) const override { return false; }
    void ShowRewardedAd(const std::string&) override {}
    void SetInterstitialHandlers(InterstitialHandlers) override {}
    void LoadInterstitial(const std::string&) override {}
    bool IsInterstitialReady(const std::string&) const override { return false; }
    void ShowInterstitial(const std::string&) override {}
};
