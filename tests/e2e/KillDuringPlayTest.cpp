// kill -9 at random moments of real play: the executable plays headless with the bot on one data folder,
// is killed, and started again, over and over. After every kill the save file and its backup are sound
// and known to the checksum file, the preference file is whole, no boot ever found a damaged file to
// fall back from, and the gold and best score never go below what the record on disk held before.
// scripts/kill-test.sh N runs more.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Executable.h"
#include "engine/core/FileBytes.h"
#include "engine/core/PrefsStore.h"
#include "game/data/SaveCheck.h"
#include "game/data/SaveChecksums.h"
#include "game/data/TableDataMgr.h"
#include "tests/Emulator.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kShards = 4;

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// Starts the game with its output going to a file; returns its pid.
pid_t Start(const std::vector<std::string>& args, const std::string& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<std::string> words = skorbittest::EmulatorWords();
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (const std::string& a : words) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

struct Record {
    std::int32_t gold = 0;
    std::int32_t best = 0;
};

class KillDuringPlay : public ::testing::TestWithParam<int> {};

TEST_P(KillDuringPlay, NeverCostsTheRecord) {
    if (!ExecutableBuilt()) GTEST_SKIP() << "the skorbit executable is not built";
    if (TableDataMgr::_DatObject.mArrayData.empty()) TableDataMgr::_DatObject.Load();
    const int shard = GetParam();
    const int kills = (EnvInt("SKORBIT_KILLS", 100) + kShards - 1) / kShards;
    std::mt19937 rng(static_cast<unsigned>(EnvInt("SKORBIT_KILL_SEED", 20240611) + shard));
    const fs::path dir = fs::temp_directory_path() /
                         ("skorbit_kill_" + std::to_string(::getpid()) + "_" + std::to_string(shard));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string exe = std::string(SKORBIT_BINARY_DIR) + "/skorbit";
    const std::string out = (dir / "run.out").string();
    const std::string dat = (dir / "dat.bin").string();

    Record last;
    int booted = 0, withRecord = 0, afterDeath = 0;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string seed = std::to_string(rng() % 1000);
        const pid_t pid = Start({exe, "--headless", "--autoplay", "--frames", "100000000", "--fixed-dt",
                                 "0.016666667", "--seed", seed, "--data-dir", dir.string()},
                                out);
        ASSERT_GT(pid, 0);
        // A quarter of the kills land in the boot or the first moments of play; the rest within a second
        // and a half after the bot's first or second death, where the game saves (revive, game over) and
        // the next run begins. Waiting for the death rather than for a fixed time keeps the kills among
        // the saves however slowly the machine runs the sanitizer build.
        if (rng() % 4 == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50 + rng() % 1500));
        } else {
            const std::string death = "[AutoPlay] death " + std::to_string(1 + rng() % 2) + " ";
            const auto extra = std::chrono::milliseconds(rng() % 1500);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            bool died = false;
            while (!died && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                died = ReadText(out).find(death) != std::string::npos;
            }
            afterDeath += died;
            std::this_thread::sleep_for(extra);
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        const std::string output = ReadText(out);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the game ended by itself before the kill:\n"
            << output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
        booted += output.find("MainScene: first frame") != std::string::npos;
        EXPECT_EQ(output.find("[Load] dat.bin"), std::string::npos) << "a boot had to fall back:\n" << output;
        EXPECT_EQ(output.find("[PlayerPrefs]"), std::string::npos) << "the preferences were damaged";
        EXPECT_FALSE(fs::exists(dir / "dat.bin.broken"));

        // The checksum file, written before each image, still knows both copies: the newest image is
        // never disowned, whatever the kill fell between.
        const std::vector<SaveChecksums::Sum> sums = SaveChecksums::Read(dat);
        for (const char* name : {"dat.bin", "dat.bin.bak"}) {
            const SaveCheck::Result r = SaveCheck::JudgeFile((dir / name).string(), TableDataMgr::_DatObject);
            EXPECT_TRUE(r.sound() || !r.present()) << name << ": " << r.problem;
            if (r.present()) {
                EXPECT_TRUE(SaveChecksums::Contains(sums, r.bytes)) << name << " is not among the checksums";
            }
        }
        const std::string prefs = ReadText((dir / "playerprefs.txt").string());
        if (!prefs.empty()) {
            EXPECT_TRUE(engine::PrefsStore::Parse(prefs).whole) << prefs;
        }

        const SaveCheck::Result record = SaveCheck::JudgeFile(dat, TableDataMgr::_DatObject);
        if (record.sound()) {
            ++withRecord;
            EXPECT_GE(record.image.mGold, last.gold) << "gold went back";
            EXPECT_GE(record.image.mBestScore, last.best) << "the best score went back";
            last = {record.image.mGold, record.image.mBestScore};
        }
    }
    // And a last start that runs to its frame limit: it boots, plays and saves a sound record.
    const pid_t pid = Start({exe, "--headless", "--autoplay", "--frames", "600", "--fixed-dt", "0.016666667",
                             "--data-dir", dir.string()},
                            out);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadText(out);
    const SaveCheck::Result final = SaveCheck::JudgeFile(dat, TableDataMgr::_DatObject);
    EXPECT_TRUE(final.sound()) << final.problem;
    EXPECT_GE(final.image.mGold, last.gold);
    // Otherwise the kills never met a save and the checks above proved little.
    EXPECT_GT(afterDeath, 0) << "no kill came after a death: the bot's \"death\" log line is not seen";
    EXPECT_GT(withRecord, 0) << "no kill found a record on disk";
    std::printf(
        "[ kills    ] shard %d: %d kills, %d after the boot, %d after a death, %d with a record on disk; "
        "gold %d, best %d\n",
        shard, kills, booted, afterDeath, withRecord, final.image.mGold, final.image.mBestScore);
    if (!HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Shards, KillDuringPlay, ::testing::Range(0, kShards));

}  // namespace
