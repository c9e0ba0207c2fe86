#pragma once

#include <cstdint>

// One character or projectile that the player owns or has started to pay for with ads.
struct HasObjectInfo {
    std::int32_t mKey_Object = 0;
    std::uint8_t mLevel = 0;
    std::uint8_t mRemainAds = 0;  // ads still to watch: to unlock, or for the next ad-paid upgrade
    bool mUnLock = false;
    bool mEquip = false;
    std::int64_t mLastWatchingAds = 0;  // UTC ticks

    bool operator==(const HasObjectInfo&) const = default;
};
