#pragma once

#include <functional>
#include <string>

#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"

namespace engine {
class Text;
}

// The stand-in's advertisement: a full-screen ad of the game's own art over everything, a countdown
// (real time, so it runs while the game is paused) and a close control "AdClose" that is there from the
// start. Closing a rewarded ad after its countdown earns the reward; closing it earlier earns nothing.
class AdOverlay : public engine::Cloneable<AdOverlay> {
public:
    static constexpr float kRewardedSeconds = 5.f;
    static constexpr float kInterstitialSeconds = 3.f;

    // onClosed gets whether the countdown had finished; onClicked runs when the ad itself is tapped.
    static AdOverlay* Open(const std::string& unit, bool rewarded, std::function<void(bool)> onClosed,
                           std::function<void()> onClicked);
    // The ad on the screen, if any.
    static AdOverlay* Current();

    std::string unit;
    bool rewarded = false;
    float remaining = 0.f;  // seconds of countdown left
    engine::Text* countdown = nullptr;
    engine::GameObject* closeButton = nullptr;

    bool CountdownDone() const { return remaining <= 0.f; }

    void Close();
    void Click();
    void Update() override;
    void OnDestroy() override;
    SK_METHODS(AdOverlay, Close, Click)

private:
    void ShowCountdown();
    std::function<void(bool)> onClosed_;
    std::function<void()> onClicked_;
    bool closed_ = false;
};
