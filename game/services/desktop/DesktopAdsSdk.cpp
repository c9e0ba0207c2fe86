/*
 * Plays the part of an ad SDK by posting its results to the service queue, so handlers are not
 * called from inside the load and show calls. InitializeSdk must complete before Load does
 * anything, a finished load puts the unit in ready_, and Show takes it out again and opens the
 * overlay. The queued callbacks hold this, so the object must still exist when they run.
 */
#include "game/services/desktop/DesktopAdsSdk.h"

#include "engine/core/Debug.h"
#include "game/services/desktop/AdOverlay.h"
#include "game/services/desktop/ServiceQueue.h"

namespace {

constexpr float kInitSeconds = 0.1f;
constexpr float kEventSeconds = 0.f;  // the next frame

}  // namespace

DesktopAdsSdk::DesktopAdsSdk(ServiceQueue& queue, Mode mode, std::uint32_t seed)
    : queue_(queue), mode_(mode), rng_(seed) {}

std::optional<DesktopAdsSdk::Mode> DesktopAdsSdk::ParseMode(std::string_view name) {
    if (name == "fill") return Mode::Fill;
    if (name == "slow") return Mode::Slow;
    if (name == "none") return Mode::None;
    if (name == "fail") return Mode::Fail;
    return std::nullopt;
}

void DesktopAdsSdk::InitializeSdk() {
    if (mode_ == Mode::None) {
        engine::Debug::Log("[ads] the ad SDK does not start (--ads none)");
        return;
    }
    if (!keySet_) engine::Debug::LogWarning("[ads] initialising without an SDK key");
    queue_.Post(kInitSeconds, [this] {
        // Two calls to InitializeSdk can both be queued before either runs; this lets just the
        // first one notify.
        if (initialized_) return;
        initialized_ = true;
        if (onInitialized_) onInitialized_();
    });
}

// Slow mode draws no random number. Otherwise the delays follow from the seed and the order of the
// loads.
float DesktopAdsSdk::LoadSeconds() {
    if (mode_ == Mode::Slow) return kSlowLoadSeconds;
    return std::uniform_real_distribution<float>(0.3f, 1.5f)(rng_);
}

void DesktopAdsSdk::Load(const std::string& unit, bool rewarded) {
    if (!initialized_) return;  // as the real SDK: nothing loads before it is up
    queue_.Post(LoadSeconds(), [this, unit, rewarded] {
        if (mode_ == Mode::Fail) {
            engine::Debug::Log("[ads] " + unit + " failed to load (no fill, --ads fail)");
            auto& failed = rewarded ? rewarded_.onLoadFailed : inter_.onLoadFailed;
            if (failed) failed(unit, kNoFillError);
            return;
        }
        // Marked ready before the handler runs, so the handler can show the ad straight away.
        ready_.insert(unit);
        auto& loaded = rewarded ? rewarded_.onLoaded : inter_.onLoaded;
        if (loaded) loaded(unit);
    });
}

void DesktopAdsSdk::Show(const std::string& unit, bool rewarded) {
    // Just one ad can be open at a time, so a ready unit is also refused while another is showing,
    // and it stays ready for later.
    if (!ready_.count(unit) || AdOverlay::Current()) {
        queue_.Post(kEventSeconds, [this, unit, rewarded] {
            auto& failed = rewarded ? rewarded_.onDisplayFailed : inter_.onDisplayFailed;
            if (failed) failed(unit, kNotReadyError);
        });
        return;
    }
    // One load pays for one show; the unit must be loaded again before the next.
    ready_.erase(unit);
    AdOverlay::Open(
        unit, rewarded,
        [this, unit, rewarded](bool watched) {
            queue_.Post(kEventSeconds, [this, unit, rewarded, watched] {
                // Reward and hidden share one queued callback, which fixes their order. Closing
                // early passes watched as false and reports hidden alone.
                if (rewarded && watched && rewarded_.onReceivedReward)
                    rewarded_.onReceivedReward(unit, Reward{"Reward", 1});
                auto& hidden = rewarded ? rewarded_.onHidden : inter_.onHidden;
                if (hidden) hidden(unit);
            });
        },
        [this, unit, rewarded] {
            queue_.Post(kEventSeconds, [this, unit, rewarded] {
                auto& clicked = rewarded ? rewarded_.onClicked : inter_.onClicked;
                if (clicked) clicked(unit);
            });
        });
    queue_.Post(kEventSeconds, [this, unit, rewarded] {
        auto& displayed = rewarded ? rewarded_.onDisplayed : inter_.onDisplayed;
        if (displayed) displayed(unit);
    });
}

bool DesktopAdsSdk::BackPressed() {
    AdOverlay* ad = AdOverlay::Current();
    if (!ad) return false;
    ad->Close();
    return true;
}
