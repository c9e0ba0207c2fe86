#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/data/SaveImage.h"
#include "game/data/SaveReadResult.h"

// The byte layout of dat.bin (and of the cloud copy): no header or padding, little-endian.
//   0  int32  version          21 int32 mGold           42 int32 N
//   4  int64  mInstallTime     25 int32 mGem            46 N x 16-byte entries
//   12 int64  mSaveTime        29 int32 mBestScore      46+16N bool firstPlay (version 2 only)
//   20 uint8  mLevel           33 int64 mLastWatchingFreeAds
//                              41 bool  mIsBuyNoAds
// Entry: int32 key, uint8 level, uint8 remaining ads, bool unlocked, bool equipped, int64 last ad time.
class SaveImageCodec {
public:
    static constexpr std::size_t kHeaderSize = 46;
    static constexpr std::size_t kEntrySize = 16;

    // Writes image.version and every field in order; the count is the number of entries given.
    static std::vector<std::uint8_t> Encode(const SaveImage& image);

    // Reads fields in file order into out, stopping at the first one the bytes do not hold. Versions
    // other than 1 and 2 read nothing after the version. A count of 0 ends the image there (the
    // version-2 first-play byte is then not read), as the game's loader does.
    static SaveReadResult Decode(std::span<const std::uint8_t> bytes, SaveImage& out);
};
