// The desktop games services' JSON files (achievements.json, leaderboard.json of a local account) as
// CloudStore reads them, on any bytes: the reads, the read-modify-write of a report, and what a report
// promises afterwards (progress and best scores never go back).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Debug.h"
#include "fuzz/FuzzFiles.h"
#include "game/services/desktop/CloudStore.h"

using fuzzfiles::Put;

namespace {

std::string gRoot;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetStderrEnabled(false);
    gRoot = fuzzfiles::ScratchFolder("cloud");
    std::filesystem::create_directories(gRoot + "/player");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CloudStore store(gRoot);
    const std::string folder = store.AccountFolder("player");
    Put(folder + "/achievements.json", data, size);
    Put(folder + "/leaderboard.json", data, size);

    (void)store.Achievements("player");
    (void)store.BestScore("player", "board");
    (void)store.Scores("board");

    std::string error;
    Put(folder + "/achievements.json", data, size);
    if (store.ReportProgress("player", "ach", 50.0, error) && store.Achievements("player")["ach"] < 50.0)
        std::abort();
    Put(folder + "/leaderboard.json", data, size);
    if (store.ReportScore("player", "board", 123, error)) {
        const auto best = store.BestScore("player", "board");
        if (!best || *best < 123) std::abort();
    }
    return 0;
}
