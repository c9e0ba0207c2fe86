#pragma once

#include <jni.h>

#include <map>
#include <string>

#include "engine/platform/android/GlobalRef.h"
#include "engine/platform/android/JavaClass.h"
#include "game/services/AdsSdk.h"

// AdsSdk on AppLovin MAX, over JNI. One MAX ad object per ad unit, made at its first load with one of
// our AdListeners; the SDK calls the listener on Android's UI thread, and the event reaches the game's
// handlers on the frame loop's thread at the next drain. A call that throws is logged and answered as
// the SDK's own failure would be, at the next drain: a load that fails (the ad manager retries it), a
// show that fails to display. IsRewardedAdReady / IsInterstitialReady ask the ad object directly.
// Made on the frame loop's thread after jni::JavaVm::Init; when the package lacks a class or method,
// the SDK never initialises and no ad is ever ready.
class AndroidAdsSdk : public AdsSdk {
public:
    AndroidAdsSdk();
    ~AndroidAdsSdk() override;
    AndroidAdsSdk(const AndroidAdsSdk&) = delete;
    AndroidAdsSdk& operator=(const AndroidAdsSdk&) = delete;

    bool ok() const { return ok_; }

    void SetSdkInitializedHandler(std::function<void()> handler) override {
        initialized_ = std::move(handler);
    }
    void SetSdkKey(const std::string& key) override { key_ = key; }
    void InitializeSdk() override;

    void SetRewardedHandlers(RewardedHandlers handlers) override { rewarded_ = std::move(handlers); }
    void LoadRewardedAd(const std::string& adUnitId) override { Load(true, adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override { return Ready(true, adUnitId); }
    void ShowRewardedAd(const std::string& adUnitId) override { Show(true, adUnitId); }

    void SetInterstitialHandlers(InterstitialHandlers handlers) override {
        interstitial_ = std::move(handlers);
    }
    void LoadInterstitial(const std::string& adUnitId) override { Load(false, adUnitId); }
    bool IsInterstitialReady(const std::string& adUnitId) const override { return Ready(false, adUnitId); }
    void ShowInterstitial(const std::string& adUnitId) override { Show(false, adUnitId); }

    // The error code answered for a call that threw (MAX's "unspecified").
    static constexpr int kBridgeError = -1;

    // An event as the listener reported it, on the frame loop's thread (the native method posts it).
    struct Event {
        bool rewarded = false;
        int kind = 0;
        std::string unit;
        int code = 0;
        Reward reward;
    };
    void Dispatch(const Event& event);

private:
    struct Kind {
        engine::jni::JavaClass cls;
        jmethodID loadAd = nullptr, isReady = nullptr, showAd = nullptr, setListener = nullptr;
        jmethodID make = nullptr;  // MaxRewardedAd.getInstance or the MaxInterstitialAd constructor
    };

    // The unit's ad object (a global reference), made at the first call for it; null (logged) if it
    // cannot be made.
    jobject AdFor(JNIEnv* env, bool rewarded, const std::string& unit);
    void Load(bool rewarded, const std::string& unit);
    bool Ready(bool rewarded, const std::string& unit) const;
    void Show(bool rewarded, const std::string& unit);
    void Later(Event event);

    Kind rewardedKind_, interstitialKind_;
    engine::jni::JavaClass sdk_, config_, builder_, provider_, listener_;
    jmethodID getInstance_ = nullptr, initialize_ = nullptr, builderOf_ = nullptr, setProvider_ = nullptr,
              build_ = nullptr, listenerCtor_ = nullptr;
    engine::jni::GlobalRef providerMax_;
    bool ok_ = false;
    jlong target_ = 0;

    std::string key_;
    bool initializing_ = false;
    std::function<void()> initialized_;
    RewardedHandlers rewarded_;
    InterstitialHandlers interstitial_;
    std::map<std::string, engine::jni::GlobalRef> rewardedAds_, interstitials_;
};
