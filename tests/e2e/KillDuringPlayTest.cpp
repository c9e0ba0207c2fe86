// kill -9 at seeded moments of real play: the executable plays headless with the bot on one data folder,
// is killed right after a chosen line of its log, and started again, over and over. After every kill the
// save file and its backup are sound and known to the checksum file, the preference file is whole, no
// boot ever found a damaged file to fall back from, and the gold and best score never go below what the
// record on disk held before. scripts/kill-test.sh N runs more.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Executable.h"
#include "GameProcess.h"
#include "engine/core/FileBytes.h"
#include "engine/core/PrefsStore.h"
#include "game/data/SaveCheck.h"
#include "game/data/SaveChecksums.h"
#include "game/data/TableDataMgr.h"

namespace fs = std::filesystem;

namespace {

constexpr int kShards = 4;

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Where a kill landed, by what the game had written when it died.
enum Moment { kBoot, kInASave, kInPlay, kMoments };
Moment MomentOf(const std::string& output) {
    if (output.find("[app] MainScene: first frame") == std::string::npos) return kBoot;
    const std::size_t save = output.rfind("Data Save To Device Start");
    if (save != std::string::npos && output.find("FilePath : ", save) == std::string::npos) return kInASave;
    return kInPlay;  // playing, or on a screen between runs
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
    const std::string dat = (dir / "dat.bin").string();

    Record last;
    int booted = 0, withRecord = 0, afterDeath = 0;
    int moments[kMoments] = {};
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string seed = std::to_string(rng() % 1000);
        GameProcess game({exe, "--headless", "--autoplay", "--frames", "100000", "--fixed-dt", "0.016666667",
                          "--seed", seed, "--data-dir", dir.string()});
        ASSERT_GT(game.pid, 0);
        // A quarter of the kills come among the first 60 lines: the boot (about 50 lines: the record
        // loaded or made, the services started) and the first moments of play. The rest come up to 15
        // lines after the bot's first or second death: the revive, the game over and their saves (a kill
        // right after "Data Save To Device Start" cuts that save), the next run's start. The game plays
        // the same for a seed, so a round's kill always follows the same line, however fast it runs.
        bool reached = true;
        if (rng() % 4 == 0) {
            const int lines = 1 + static_cast<int>(rng() % 60);
            std::string line;
            for (int i = 0; i < lines && reached; ++i) reached = game.Line(line);
        } else {
            const std::string death = "[AutoPlay] death " + std::to_string(1 + rng() % 2) + " ";
            const int lines = static_cast<int>(rng() % 16);
            reached = game.LineWith(death);
            afterDeath += reached;
            std::string line;
            for (int i = 0; i < lines && reached; ++i) reached = game.Line(line);
        }
        const int status = reached ? game.Kill() : game.Finish();
        const std::string& output = game.output;
        ASSERT_TRUE(reached && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the game ended by itself before the kill:\n"
            << output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
        booted += output.find("MainScene: first frame") != std::string::npos;
        ++moments[MomentOf(output)];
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
    GameProcess clean({exe, "--headless", "--autoplay", "--frames", "600", "--fixed-dt", "0.016666667",
                       "--data-dir", dir.string()});
    const int status = clean.Finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << clean.output;
    const SaveCheck::Result final = SaveCheck::JudgeFile(dat, TableDataMgr::_DatObject);
    EXPECT_TRUE(final.sound()) << final.problem;
    EXPECT_GE(final.image.mGold, last.gold);
    // Otherwise the kills never met a save and the checks above proved little.
    EXPECT_GT(afterDeath, 0) << "no kill came after a death: the bot's \"death\" log line is not seen";
    EXPECT_GT(withRecord, 0) << "no kill found a record on disk";
    std::printf(
        "[ kills    ] shard %d: %d kills, %d after the boot, %d after a death, %d with a record on disk; "
        "%d in the boot, %d in a save, %d in play or between runs; gold %d, best %d\n",
        shard, kills, booted, afterDeath, withRecord, moments[kBoot], moments[kInASave], moments[kInPlay],
        final.image.mGold, final.image.mBestScore);
    if (!HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Shards, KillDuringPlay, ::testing::Range(0, kShards));

}  // namespace
