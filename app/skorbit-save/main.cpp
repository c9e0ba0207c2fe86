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

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "game/data/SaveCheck.h"
#include "game/data/SaveImageJson.h"
#include "game/data/TableDataMgr.h"

namespace {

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
        std::fputs((SaveImageJson::ToJson(r, 2) + "\n").c_str(), stdout);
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
