// Every truncation and every single-bit flip of a real 16-entry record, put in place of dat.bin with and
// without a sound backup (the checksum file beside them as the game left it), booted through the real
// loader and main scene: the boot reaches the main scene, the bot plays a run and the quit saves a sound
// file (or, with no backup to fall back to, the doubtful values it had to keep, known to the checksum);
// with a sound backup the backup loads whole, so no owned object is lost. CTest runs a seeded
// sample in four shards; scripts/damage-sweep.sh runs every case. How the boot tells each flip (the save
// check's rules, else the checksum) is counted for all of them without booting.
//   SKORBIT_DAMAGE_CASES=all        every case (default: a sample of 12 per shard)
//   SKORBIT_DAMAGE_SHARD=K/N        only the cases i with i % N == K (run under shard 0)
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/core/Debug.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Ticks.h"
#include "game/data/SaveCheck.h"
#include "game/data/SaveChecksums.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerMovement.h"
#include "game/scenes/MainScene.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

constexpr int kShards = 4;
constexpr int kSamplePerShard = 12;

void Write(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A record made by the game itself: every object of the shipped table owned at some level, some of them
// still being paid with ads, one character and one projectile equipped, currencies and times set.
Bytes RealRecord(const fs::path& dir) {
    GameHarness::Options o;
    o.dataFolder = dir.string();
    GameHarness h(o);
    h.Boot();
    UserData* user = UserData::Instance();
    for (const auto& record : TableDataMgr::_DatObject.mArrayData) {
        HasObjectInfo info;
        info.mKey_Object = record->key;
        info.mLevel = static_cast<std::uint8_t>(1 + record->key % 7);
        info.mRemainAds = record->cost_type == 3 ? 2 : 0;
        info.mUnLock = record->cost_type != 3;
        info.mLastWatchingAds = record->cost_type == 3 ? 638500000000000000 + record->key : 0;
        if (!user->GetObjectInfo(record->key)) user->AddObjectInfo(info);
    }
    for (auto& [key, info] : user->dicHasObjectInfo) info.mEquip = key == 2004 || key == 1002;
    user->mGold = 123456;
    user->mGem = 789;
    user->mBestScore = 98765;
    user->mLastWatchingFreeAds = 638400000000000000;
    user->mIsBuyNoAds = true;
    user->firstPlay = true;
    EXPECT_TRUE(user->SaveToFile());
    return engine::FileBytes::Read(UserData::FilePath(), 1 << 20).bytes;
}

struct Case {
    bool withBackup;
    bool flip;       // else a truncation
    std::size_t at;  // the length kept, or the bit flipped
};

std::vector<Case> AllCases(std::size_t size) {
    std::vector<Case> cases;
    for (bool backup : {false, true}) {
        for (std::size_t n = 0; n < size; ++n) cases.push_back({backup, false, n});
        for (std::size_t bit = 0; bit < size * 8; ++bit) cases.push_back({backup, true, bit});
    }
    return cases;
}

class SaveDamage : public ::testing::TestWithParam<int> {};

TEST_P(SaveDamage, EveryDamagedRecordBootsPlaysAndSavesSound) {
    const fs::path root = fs::temp_directory_path() /
                          ("skorbit_damage_" + std::to_string(::getpid()) + "_" + std::to_string(GetParam()));
    fs::remove_all(root);
    fs::create_directories(root / "real");
    engine::LogCapture quiet(true);  // thousands of boots: keep the output to the findings
    const Bytes real = RealRecord(root / "real");
    ASSERT_EQ(real.size(), 47u + 16u * 16u);
    ASSERT_TRUE(SaveCheck::Judge(real, TableDataMgr::_DatObject).sound());

    const std::vector<Case> all = AllCases(real.size());
    std::vector<std::size_t> picked;
    const char* every = std::getenv("SKORBIT_DAMAGE_CASES");
    const char* shardEnv = std::getenv("SKORBIT_DAMAGE_SHARD");
    int shard = GetParam(), shards = kShards;
    if (shardEnv && std::sscanf(shardEnv, "%d/%d", &shard, &shards) == 2) {
        if (GetParam() != 0) GTEST_SKIP() << "SKORBIT_DAMAGE_SHARD runs under shard 0";
    }
    for (std::size_t i = 0; i < all.size(); ++i)
        if (static_cast<int>(i % static_cast<std::size_t>(shards)) == shard) picked.push_back(i);
    if (!(every && std::string(every) == "all")) {
        std::mt19937 rng(20240612u + static_cast<unsigned>(shard));
        std::shuffle(picked.begin(), picked.end(), rng);
        picked.resize(std::min<std::size_t>(picked.size(), kSamplePerShard));
    }

    int counts[2][2] = {};  // [withBackup][flip]
    for (std::size_t index : picked) {
        const Case& c = all[index];
        SCOPED_TRACE(std::string(c.flip ? "bit flip " : "truncation to ") + std::to_string(c.at) +
                     (c.withBackup ? " with a sound backup" : " without a backup"));
        const fs::path dir = root / std::to_string(index);
        fs::create_directories(dir);
        Bytes damaged = real;
        if (c.flip)
            damaged[c.at / 8] ^= static_cast<std::uint8_t>(1u << (c.at % 8));
        else
            damaged.resize(c.at);
        Write(dir / "dat.bin", damaged);
        if (c.withBackup) Write(dir / "dat.bin.bak", real);
        std::string error;
        ASSERT_TRUE(SaveChecksums::Write((dir / "dat.bin").string(), {SaveChecksums::Of(real)}, error))
            << error;
        const SaveCheck::Result judged = SaveCheck::Judge(damaged, TableDataMgr::_DatObject);

        GameHarness::Options o;
        o.dataFolder = dir.string();
        o.autoplay = true;
        o.seed = 11;
        o.width = 540;  // the executable's default window
        o.height = 960;
        o.dpi = 160;
        {
            GameHarness h(o);
            // Later than every time the record holds, as a device's clock is after the record was made
            // (a time ahead of the clock would be brought back to it by the screens).
            h.platform.setUtcNow(engine::Ticks::FromDate(2024, 6, 1));
            h.Open();
            ASSERT_TRUE(h.RunUntil(
                [] { return engine::SceneManager::GetActiveScene().name() == MainScene::kName; }, 10.f));
            UserData* user = UserData::Instance();
            ASSERT_NE(user, nullptr);
            if (c.withBackup) {
                EXPECT_EQ(user->SaveDataToBytes(), real) << "the backup, whole (" << judged.problem << ")";
            }
            // A run: the bot starts it and plays until the first death or for ten seconds.
            bool played = false;
            h.RunUntil(
                [&] {
                    const PlayerMovement* steering = h.gm().playerMovement;
                    played = played || (steering && steering->isActiveAndEnabled());
                    return h.gm().gameIsOver;
                },
                10.f);
            EXPECT_TRUE(played) << "the run never began";
            engine::Application::Quit();
            h.Tick();
            EXPECT_TRUE(h.engine->quitRequested());
        }
        const SaveCheck::Result saved =
            SaveCheck::JudgeFile((dir / "dat.bin").string(), TableDataMgr::_DatObject);
        // Without a backup a value no game writes (a key no table knows) has nowhere better to come from:
        // it stays, in a file the checksum now knows as the game's, so the next boot takes it as it is.
        // (A flipped key of the equipped character leaves the file unsound: a starter is equipped and the
        // unknown entry stays.)
        const bool keptAsWritten =
            !c.withBackup && !judged.sound() && saved.valueOutOfRange &&
            SaveChecksums::Contains(SaveChecksums::Read((dir / "dat.bin").string()), saved.bytes);
        EXPECT_TRUE(saved.sound() || keptAsWritten) << saved.problem;
        ++counts[c.withBackup][c.flip];
        if (!HasFailure()) fs::remove_all(dir);
    }
    std::printf(
        "[ damage   ] shard %d/%d: %d truncations and %d bit flips without a backup, %d and %d with one: all "
        "booted, played and saved a sound record\n",
        shard, shards, counts[0][0], counts[0][1], counts[1][0], counts[1][1]);
    if (!HasFailure()) fs::remove_all(root);
}

// Every single-bit flip of the real record, judged as the boot judges it: by the save check's rules
// (unsound; bytes its version does not explain; a value no game writes), else by the checksum the game
// kept. None may pass as the record the game wrote.
TEST(SaveDamageFlips, EveryFlipIsToldByARuleOrTheChecksum) {
    const fs::path root = fs::temp_directory_path() / ("skorbit_flips_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    engine::LogCapture quiet(true);
    const Bytes real = RealRecord(root);
    const std::vector<SaveChecksums::Sum> sums{SaveChecksums::Of(real)};
    int unsound = 0, unexplained = 0, outOfRange = 0, byChecksum = 0, unseen = 0;
    for (std::size_t bit = 0; bit < real.size() * 8; ++bit) {
        Bytes flipped = real;
        flipped[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        const SaveCheck::Result r = SaveCheck::Judge(flipped, TableDataMgr::_DatObject);
        if (r.verdict == SaveCheck::Verdict::Unsound)
            ++unsound;
        else if (r.unexplainedBytes > 0)
            ++unexplained;
        else if (r.valueOutOfRange)
            ++outOfRange;
        else if (!SaveChecksums::Contains(sums, flipped))
            ++byChecksum;
        else
            ++unseen;
    }
    EXPECT_EQ(unseen, 0);
    EXPECT_GT(outOfRange, 0);
    std::printf(
        "[ flips    ] %zu single-bit flips: %d unsound, %d with bytes their version does not explain, %d "
        "with "
        "a value no game writes, %d told by the checksum alone, %d unseen (%d would pass the rules without "
        "the value checks)\n",
        real.size() * 8, unsound, unexplained, outOfRange, byChecksum, unseen,
        outOfRange + byChecksum + unseen);
    if (!HasFailure()) fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Shards, SaveDamage, ::testing::Range(0, kShards));

}  // namespace
