// skorbit-save: looks into a player save file (dat.bin) with the reader and the judgement the game's boot
// uses (SaveCheck).
//   skorbit-save [--assets DIR] dump FILE    the record as one JSON object
//   skorbit-save [--assets DIR] check FILE   exit 0 when the file is sound, 1 with a one-line reason
//                                            when it is not (unsound, or doubtful: the boot would take a
//                                            sound backup over it)
// The object table (DataTable/object under the asset folder, the game's own by default) tells
// characters from projectiles for the equipped test.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "game/data/SaveCheck.h"
#include "game/data/TableDataMgr.h"

namespace {

using Json = nlohmann::ordered_json;

// Only the fields that were read appear; an unsound file adds "error".
Json ToJson(const SaveCheck::Result& r) {
    using F = SaveReadResult::Field;
    const SaveImage& image = r.image;
    const SaveReadResult& read = r.read;
    Json out = Json::object();
    if (read.HasRead(F::Version)) out["mDataVersion"] = image.version;
    if (read.HasRead(F::InstallTime)) out["mInstallTime"] = image.mInstallTime;
    if (read.HasRead(F::SaveTime)) out["mSaveTime"] = image.mSaveTime;
    if (read.HasRead(F::Level)) out["mLevel"] = image.mLevel;
    if (read.HasRead(F::Gold)) out["mGold"] = image.mGold;
    if (read.HasRead(F::Gem)) out["mGem"] = image.mGem;
    if (read.HasRead(F::BestScore)) out["mBestScore"] = image.mBestScore;
    if (read.HasRead(F::LastWatchingFreeAds)) out["mLastWatchingFreeAds"] = image.mLastWatchingFreeAds;
    if (read.HasRead(F::IsBuyNoAds)) out["mIsBuyNoAds"] = image.mIsBuyNoAds;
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
    if (!r.sound()) out[r.verdict == SaveCheck::Verdict::Doubtful ? "note" : "error"] = r.problem;
    return out;
}

int Usage() {
    std::fputs("usage: skorbit-save [--assets DIR] dump FILE | skorbit-save [--assets DIR] check FILE\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() >= 2 && args[0] == "--assets") {
        engine::Resources::SetRoot(std::string(args[1]));
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 2) return Usage();
    const std::string_view command = args[0];
    if (command != "dump" && command != "check") return Usage();
    const std::string file(args[1]);

    engine::Debug::SetStderrEnabled(false);  // the table loader's lines would mix with the output
    TableDataMgr::_DatObject.Load();
    engine::Debug::SetStderrEnabled(true);
    if (TableDataMgr::_DatObject.mArrayData.empty()) {
        std::fprintf(stderr, "skorbit-save: no object table under %s\n", engine::Resources::root().c_str());
        return 2;
    }

    const SaveCheck::Result r = SaveCheck::JudgeFile(file, TableDataMgr::_DatObject);
    if (!r.readable) {
        std::printf("%s: %s\n", r.problem.c_str(), file.c_str());
        return 1;
    }
    if (command == "dump") {
        std::fputs((ToJson(r).dump(2) + "\n").c_str(), stdout);
        return r.verdict == SaveCheck::Verdict::Unsound ? 1 : 0;
    }
    if (r.verdict == SaveCheck::Verdict::Unsound) {
        std::printf("%s\n", r.problem.c_str());
        return 1;
    }
    if (r.verdict == SaveCheck::Verdict::Doubtful) {
        std::printf("doubtful: %s\n", r.problem.c_str());
        return 1;
    }
    std::printf("sound: version %d, %zu entries\n", r.image.version, r.image.entries.size());
    return 0;
}
