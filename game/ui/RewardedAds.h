#pragma once

#include <functional>
#include <string>

#include "game/run/GLog.h"

// Until the advertising manager is in: where the screens ask for a rewarded ad. `reward` runs only when
// the ad reports its reward. Without a handler no ad is shown and nothing is granted.
class RewardedAds {
public:
    static inline std::function<void(std::function<void()> reward, const std::string& adUnit)> handler;

    static void Show(std::function<void()> reward, const std::string& adUnit) {
        if (handler) {
            handler(std::move(reward), adUnit);
            return;
        }
        GLog::Log("[Ads] No rewarded ad for " + adUnit);
    }
};
