// The desktop games services' JSON files (achievements.json, leaderboard.json of a local account) as
// CloudStore reads them, on any bytes: the reads, the read-modify-write of a report, and what a report
// promises afterwards (progress and best scores never go back).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Debug.h"
#include "game/services/desktop/CloudStore.h"

namespace {

std::string gRoot;

void Put(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetStderrEnabled(false);
    // In memory where there is a tmpfs: every report syncs its file, which on a disk is most of the time.
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    gRoot = (base / ("skorbit-fuzz-cloud-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(gRoot + "/player");
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(gRoot, ec);
    });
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
