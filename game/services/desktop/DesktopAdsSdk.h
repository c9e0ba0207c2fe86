#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>

#include "game/services/AdsSdk.h"

class ServiceQueue;

// Ads a desktop player can really watch. Loads take a seeded random 0.3 to 1.5 s (Fill), 6 s, longer
// than a show request waits (Slow), never start because the SDK never initialises (None), or always
// fail (Fail, so the retries show in the log). A shown ad is an AdOverlay; events follow the SDK's
// order: displayed, then on close the reward (a rewarded ad watched to its end) and hidden.
class DesktopAdsSdk : public AdsSdk {
public:
    enum class Mode { Fill, Slow, None, Fail };

    static constexpr float kSlowLoadSeconds = 6.f;
    static constexpr int kNoFillError = 204;
    static constexpr int kNotReadyError = -24;

    DesktopAdsSdk(ServiceQueue& queue, Mode mode, std::uint32_t seed);

    static std::optional<Mode> ParseMode(std::string_view name);

    void SetSdkInitializedHandler(std::function<void()> handler) override {
        onInitialized_ = std::move(handler);
    }
    void SetSdkKey(const std::string& key) override { keySet_ = !key.empty(); }
    void InitializeSdk() override;

    void SetRewardedHandlers(RewardedHandlers handlers) override { rewarded_ = std::move(handlers); }
    void LoadRewardedAd(const std::string& unit) override { Load(unit, true); }
    bool IsRewardedAdReady(const std::string& unit) const override { return ready_.count(unit) > 0; }
    void ShowRewardedAd(const std::string& unit) override { Show(unit, true); }

    void SetInterstitialHandlers(InterstitialHandlers handlers) override { inter_ = std::move(handlers); }
    void LoadInterstitial(const std::string& unit) override { Load(unit, false); }
    bool IsInterstitialReady(const std::string& unit) const override { return ready_.count(unit) > 0; }
    void ShowInterstitial(const std::string& unit) override { Show(unit, false); }

    Mode mode() const { return mode_; }
    // Back on a shown ad does what its close control does.
    bool BackPressed();

private:
    void Load(const std::string& unit, bool rewarded);
    void Show(const std::string& unit, bool rewarded);
    float LoadSeconds();

    ServiceQueue& queue_;
    Mode mode_;
    std::mt19937 rng_;
    bool keySet_ = false;
    bool initialized_ = false;
    std::function<void()> onInitialized_;
    RewardedHandlers rewarded_;
    InterstitialHandlers inter_;
    std::set<std::string> ready_;
};
