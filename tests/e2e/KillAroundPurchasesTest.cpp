// kill -9 around store purchases: the executable buys gem packs from the desktop store through a screen
// script (paid at once, or pending and paid later or at the next start) and is killed at a seeded
// random moment among its store's work (right after a chosen line of the store's log, the kill landing a
// moment later), then started again on the same data folder, over and over. After every kill the record
// is sound and holds every purchase the store has finished (consumed) and none it has not been paid for;
// at the end, after a clean start, every paid purchase is granted exactly once. scripts/kill-test.sh
// runs more of them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Executable.h"
#include "GameProcess.h"
#include "game/data/SaveCheck.h"
#include "game/data/SaveImageCodec.h"
#include "game/data/TableDataMgr.h"

namespace fs = std::filesystem;

namespace {

constexpr int kShards = 4;
constexpr int kBase = 0;  // the gems of a new player

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The desktop store's purchases of the local account: how many are paid, and how many consumed.
struct Store {
    int paid = 0, consumed = 0, pending = 0;
    bool readable = true;
};
Store ReadStore(const fs::path& data) {
    Store s;
    const fs::path file = data / "store" / "local" / "purchases.json";
    if (!fs::exists(file)) return s;
    const auto doc = nlohmann::json::parse(ReadText(file), nullptr, false);
    if (doc.is_discarded() || !doc.contains("purchases")) {
        s.readable = false;
        return s;
    }
    for (const auto& p : doc["purchases"]) {
        const std::string state = p.value("state", "");
        s.paid += state != "pending";
        s.consumed += state == "consumed";
        s.pending += state == "pending";
    }
    return s;
}

class KillAroundPurchases : public ::testing::TestWithParam<int> {};

TEST_P(KillAroundPurchases, EveryPaidPurchaseIsGrantedOnce) {
    if (!ExecutableBuilt()) GTEST_SKIP() << "the skorbit executable is not built";
    if (TableDataMgr::_DatObject.mArrayData.empty()) TableDataMgr::_DatObject.Load();
    if (TableDataMgr::_DatShop.mArrayData.empty()) TableDataMgr::_DatShop.Load();
    const int gems = TableDataMgr::_DatShop.GetData(3002)->reward_qty;
    const int shard = GetParam();
    const int kills = (EnvInt("SKORBIT_PURCHASE_KILLS", 24) + kShards - 1) / kShards;
    std::mt19937 rng(static_cast<unsigned>(EnvInt("SKORBIT_KILL_SEED", 20240611) + 100 + shard));
    const fs::path dir = fs::temp_directory_path() / ("skorbit_purchase_kill_" + std::to_string(::getpid()) +
                                                      "_" + std::to_string(shard));
    fs::remove_all(dir);
    const fs::path data = dir / "data";
    fs::create_directories(data);
    const std::string exe = ExecutablePath();
    auto args = [&](const std::string& script, const std::string& mode) {
        return std::vector<std::string>{exe,           "--headless", "--lang", "en",      "--data-dir",
                                        data.string(), "--script",   script,   "--store", mode};
    };
    const std::string buy = "tap slot_3002\ntap btnPurchase\ntap StoreBuy\nwait 1.8\n";
    std::ofstream(dir / "buy.txt") << "tap Shop\n" + buy + buy + buy + buy;
    std::ofstream(dir / "pending.txt") << "tap Shop\n" + buy + "wait 4\n";
    std::ofstream(dir / "start.txt") << "wait 1\n";
    // A first start records the account, so that no later boot takes a cloud copy instead.
    ASSERT_EQ(GameProcess(args((dir / "start.txt").string(), "ok")).Finish(), 0);

    int killed = 0, withGrant = 0;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool pending = rng() % 4 == 0;
        GameProcess game(
            args((dir / (pending ? "pending.txt" : "buy.txt")).string(), pending ? "pending" : "ok"));
        ASSERT_GT(game.pid, 0);
        // Among the store's lines: a whole round logs 13 (connected; then opened, bought, granted, four
        // times).
        const int at = static_cast<int>(rng() % (pending ? 5 : 13));
        int seen = 0;
        std::string line;
        bool ended = false;
        while (seen <= at) {
            if (!game.Line(line)) {
                ended = true;
                break;
            }
            seen += line.find("[Store]") != std::string::npos || line.find("[store]") != std::string::npos;
        }
        const int status = ended ? game.Finish() : game.Kill();
        const std::string& output = game.output;
        killed += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;

        for (const char* name : {"dat.bin", "dat.bin.bak"}) {
            const SaveCheck::Result r =
                SaveCheck::JudgeFile((data / name).string(), TableDataMgr::_DatObject);
            EXPECT_TRUE(r.sound() || !r.present()) << name << ": " << r.problem << "\n" << output;
        }
        EXPECT_FALSE(fs::exists(data / "dat.bin.broken"));
        const Store store = ReadStore(data);
        ASSERT_TRUE(store.readable);
        const std::string ledger = ReadText(data / "purchases.ledger");
        if (!ledger.empty()) {
            EXPECT_FALSE(nlohmann::json::parse(ledger, nullptr, false).is_discarded()) << ledger;
        }
        const SaveCheck::Result record =
            SaveCheck::JudgeFile((data / "dat.bin").string(), TableDataMgr::_DatObject);
        if (record.sound()) {
            EXPECT_GE(record.image.mGem, kBase + gems * store.consumed) << "a consumed purchase was lost\n"
                                                                        << output;
            EXPECT_LE(record.image.mGem, kBase + gems * store.paid) << "granted twice or unpaid\n" << output;
            withGrant += record.image.mGem > kBase;
        }
    }
    // A last clean start finishes what the kills left: every paid purchase granted, once.
    ASSERT_EQ(GameProcess(args((dir / "start.txt").string(), "ok")).Finish(), 0);
    const Store store = ReadStore(data);
    const SaveCheck::Result final =
        SaveCheck::JudgeFile((data / "dat.bin").string(), TableDataMgr::_DatObject);
    ASSERT_TRUE(final.sound()) << final.problem;
    EXPECT_EQ(store.pending, 0);
    EXPECT_EQ(store.consumed, store.paid);
    EXPECT_EQ(final.image.mGem, kBase + gems * store.paid) << store.paid << " purchases paid";
    EXPECT_GT(killed, 0) << "no round was killed: the store's log lines were not seen";
    EXPECT_GT(store.paid, 0);
    std::printf(
        "[ kills    ] shard %d: %d rounds, %d killed, %d with a grant on disk; %d purchases paid, %d gems\n",
        shard, kills, killed, withGrant, store.paid, final.image.mGem);
    if (!HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Shards, KillAroundPurchases, ::testing::Range(0, kShards));

}  // namespace
