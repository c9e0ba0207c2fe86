// The save-image reader and its judgement (SaveCheck), as the boot and skorbit-save use them, on any
// bytes; then the load into a record and the save back out: a sound image keeps every field. The same
// bytes as a checksum file (SaveChecksums): what it reads, written again, reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "game/data/SaveCheck.h"
#include "game/data/SaveChecksums.h"
#include "game/data/SaveImageCodec.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"

namespace {

bool SameFields(const SaveImage& a, const SaveImage& b) {
    return a.mInstallTime == b.mInstallTime && a.mSaveTime == b.mSaveTime && a.mLevel == b.mLevel &&
           a.mGold == b.mGold && a.mGem == b.mGem && a.mBestScore == b.mBestScore &&
           a.mLastWatchingFreeAds == b.mLastWatchingFreeAds && a.mIsBuyNoAds == b.mIsBuyNoAds &&
           a.entries == b.entries;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetStderrEnabled(false);
    TableDataMgr::_DatObject.Load();  // the shipped object table: tells characters from projectiles
    TableDataMgr::_DatObjectEnchant.Load();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    const SaveCheck::Result r = SaveCheck::Judge(bytes, TableDataMgr::_DatObject);

    UserData user;
    user.LoadDataAtBytes(bytes);
    const std::vector<std::uint8_t> saved = user.SaveDataToBytes();
    SaveImage again;
    const SaveReadResult reread = SaveImageCodec::Decode(saved, again);
    if (!reread.Problem().empty()) std::abort();  // the writer must always write a sound image
    if (r.sound() && r.image.count > 0 && !SameFields(r.image, again)) std::abort();

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<SaveChecksums::Sum> sums;
    std::string problem;
    if (SaveChecksums::Parse(text, sums, problem)) {
        std::vector<SaveChecksums::Sum> again;
        if (!SaveChecksums::Parse(SaveChecksums::Format(sums), again, problem) || again != sums) std::abort();
    }
    return 0;
}
