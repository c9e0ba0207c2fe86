#pragma once

#include <functional>
#include <string>

// The ad-mediation SDK, shaped like the operations AdsManager uses: rewarded ads and interstitials by
// ad unit id, with load, ready test, show and events. Events come on the frame loop's thread, once per
// occurrence. One implementation is current at a time: the desktop stand-in, the phone bridge or a
// test's fake; until one is installed the SDK never initialises, so no ad is ever ready.
class AdsSdk {
public:
    struct Reward {
        std::string label;
        int amount = 0;
    };
    using UnitEvent = std::function<void(const std::string& adUnitId)>;
    using UnitErrorEvent = std::function<void(const std::string& adUnitId, int errorCode)>;

    struct RewardedHandlers {
        UnitEvent onLoaded;
        UnitErrorEvent onLoadFailed;
        UnitEvent onDisplayed;
        UnitEvent onClicked;
        UnitErrorEvent onDisplayFailed;
        UnitEvent onHidden;
        std::function<void(const std::string& adUnitId, const Reward& reward)> onReceivedReward;
    };
    struct InterstitialHandlers {
        UnitEvent onLoaded;
        UnitErrorEvent onLoadFailed;
        UnitEvent onDisplayed;
        UnitEvent onClicked;
        UnitErrorEvent onDisplayFailed;
        UnitEvent onHidden;
    };

    virtual ~AdsSdk() = default;

    // Start-up: the handler runs once, after InitializeSdk has returned.
    virtual void SetSdkInitializedHandler(std::function<void()> handler) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk() = 0;

    virtual void SetRewardedHandlers(RewardedHandlers handlers) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

    virtual void SetInterstitialHandlers(InterstitialHandlers handlers) = 0;
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    static AdsSdk& Current();
    // Makes sdk current (not owned; it must outlive its use); nullptr restores the one that never starts.
    static void Install(AdsSdk* sdk);
};
