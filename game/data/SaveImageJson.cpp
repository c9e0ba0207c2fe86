/*
 * Builds the JSON in the order of the file's fields, which ordered_json preserves, then adds the
 * judgement. A field that was not read is left out rather than shown as 0, so a truncated image
 * shows how far it reached.
 */
#include "game/data/SaveImageJson.h"

#include <nlohmann/json.hpp>

std::string SaveImageJson::ToJson(const SaveCheck::Result& r, int indent) {
    using Json = nlohmann::ordered_json;
    using F = SaveReadResult::Field;
    const SaveImage& image = r.image;
    const SaveReadResult& read = r.read;
    Json out = Json::object();
    // For an unknown version this is the only record field printed.
    if (read.HasRead(F::Version)) out["mDataVersion"] = image.version;
    if (read.HasRead(F::InstallTime)) out["mInstallTime"] = image.mInstallTime;
    if (read.HasRead(F::SaveTime)) out["mSaveTime"] = image.mSaveTime;
    if (read.HasRead(F::Level)) out["mLevel"] = image.mLevel;
    if (read.HasRead(F::Gold)) out["mGold"] = image.mGold;
    if (read.HasRead(F::Gem)) out["mGem"] = image.mGem;
    if (read.HasRead(F::BestScore)) out["mBestScore"] = image.mBestScore;
    if (read.HasRead(F::LastWatchingFreeAds)) out["mLastWatchingFreeAds"] = image.mLastWatchingFreeAds;
    if (read.HasRead(F::IsBuyNoAds)) out["mIsBuyNoAds"] = image.mIsBuyNoAds;
    // Once the count was read the array is present, even if empty. In a truncated image it holds
    // just the complete entries, so it can be shorter than the count.
    if (read.HasRead(F::Count)) {
        Json entries = Json::array();
        for (const HasObjectInfo& e : image.entries)
            entries.push_back({{"mKey_Object", e.mKey_Object},
                               {"mLevel", e.mLevel},
                               {"mRemainAds", e.mRemainAds},
                               {"mUnLock", e.mUnLock},
                               {"mEquip", e.mEquip},
                               {"mLastWatchingAds", e.mLastWatchingAds}});
        out["entries"] = std::move(entries);
    }
    if (read.firstPlayRead) out["firstPlay"] = image.firstPlay;
    out["ignoredBytes"] = read.ignoredBytes;
    out["verdict"] = SaveCheck::VerdictName(r.verdict);
    // A Missing result also comes under "error".
    if (!r.sound()) out[r.verdict == SaveCheck::Verdict::Doubtful ? "note" : "error"] = r.problem;
    // A problem text quoting odd bytes must not stop the output.
    return out.dump(indent, ' ', false, Json::error_handler_t::replace);
}
