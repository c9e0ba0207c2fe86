#pragma once

#include <cstdint>
#include <vector>

#include "game/data/HasObjectInfo.h"

// The saved part of the player record, field for field as the save file holds it.
struct SaveImage {
    std::int32_t version = 0;
    std::int64_t mInstallTime = 0;
    std::int64_t mSaveTime = 0;
    std::uint8_t mLevel = 0;
    std::int32_t mGold = 0;
    std::int32_t mGem = 0;
    std::int32_t mBestScore = 0;
    std::int64_t mLastWatchingFreeAds = 0;
    bool mIsBuyNoAds = false;
    std::int32_t count = 0;              // the entry count as written in the file
    std::vector<HasObjectInfo> entries;  // in file order, duplicates included
    bool firstPlay = false;              // version 2 only
};
