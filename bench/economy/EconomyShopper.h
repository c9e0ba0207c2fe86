#pragma once

#include <deque>
#include <string>
#include <vector>

#include "bench/economy/EconomyPolicy.h"
#include "game/automation/AutoPlayer.h"
#include "game/automation/InputDriver.h"

namespace engine {
class UISystem;
}

// A new player's finger for the economy report: the autoplay bot plays the runs; at each game over this
// takes the finger, doubles the gold for an ad (when ads are watched and the run earned some), and when
// the policy has something to buy or watch goes home and does it through the screens as a person would
// (tabs, slots, buy and upgrade buttons, the ad stand-in), then starts the next run from the home
// screen. Otherwise the bot replays. Every tap goes through the UI's own hit test, as a finger's does.
class EconomyShopper : public InputDriver {
public:
    // What the finger is about, so that a change of gold or gems can be put down to its source.
    enum class Doing { Play, Gold2x, FreeGems, ShopAd, Buying, GoldPack };

    EconomyShopper(int screenWidth, int screenHeight, bool watchAds);

    void Step(float dt, std::vector<engine::InputEvent>& out) override;
    void setUi(engine::UISystem* ui) { ui_ = ui; }

    AutoPlayer& bot() { return bot_; }
    const AutoPlayer& bot() const { return bot_; }
    Doing doing() const { return doing_; }
    int rewardedAds() const { return rewardedAds_; }
    int interstitials() const { return interstitials_; }
    // Steps that could not be done (a button missing, covered or switched off; an ad that never came; a
    // purchase that changed nothing): a sound report has none.
    const std::vector<std::string>& failures() const { return failures_; }

    static constexpr int kFinger = 11;

private:
    struct Op {
        enum class Kind { Tap, AwaitAd, AwaitHome, Wait };
        Kind kind;
        std::string name;
        float seconds = 0.f;
    };

    void BeginTrip();
    void EndTrip();
    void RunTrip(float dt, std::vector<engine::InputEvent>& out);
    // Queues the next steps of the trip (or ends it).
    void Plan();
    void PlanAction(const EconomyAction& a);
    void OpenScreen(std::uint8_t type);
    bool Tap(const std::string& name, std::vector<engine::InputEvent>& out);
    void Fail(const std::string& why);
    std::string Fingerprint() const;

    int width_, height_;
    EconomyPolicy policy_;
    AutoPlayer bot_;
    engine::UISystem* ui_ = nullptr;

    bool trip_ = false;
    bool recovering_ = false;  // after a failure: closing what is open
    bool atGameOver_ = false;
    bool gameOverSeen_ = false;
    bool doubleTried_ = false;
    std::deque<Op> ops_;
    float wait_ = 0.f;
    float opElapsed_ = 0.f;
    bool tapUp_ = false;
    engine::Vector2 tapAt_{};
    bool adShown_ = false;
    bool adDone_ = false;
    bool adRewarded_ = false;
    int rewardedAds_ = 0;
    int interstitials_ = 0;
    int tripActions_ = 0;
    EconomyAction lastAction_;
    std::string lastPrint_;
    Doing doing_ = Doing::Play;
    std::vector<std::string> failures_;
};
