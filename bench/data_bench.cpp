// Data-layer costs: loading the four shipped tables, and a 30-entry player record going to bytes and
// back, in memory and through dat.bin (crash-safe write with fsync, then the boot's load).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"

namespace {

// The members are initialised before the constructor's body runs, so the engine already exists
// when the tables load. The platform is declared before the engine because the engine is built on
// it.
struct World {
    World() {
        engine::Debug::SetStderrEnabled(false);
        engine::Resources::SetRoot(std::string(SKORBIT_SOURCE_DIR) + "/assets");
        TableDataMgr::Instance()->Load();
    }
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
};

World& TheWorld() {
    static World world;
    return world;
}

void FillThirty(UserData& user) {
    for (int i = 0; i < 30; ++i) {
        HasObjectInfo info;
        // Even entries get 2001 + i and odd ones 1001 + i (2001, 1002, 2003, ...), so all 30 keys
        // differ. The first two, one from each range, are equipped.
        info.mKey_Object = (i % 2 ? 1001 : 2001) + i;
        info.mLevel = static_cast<std::uint8_t>(1 + i % 20);
        info.mUnLock = true;
        info.mEquip = i < 2;
        info.mLastWatchingAds = 638000000000000000 + i;
        user.AddObjectInfo(info);
    }
}

void BM_LoadFourTables(benchmark::State& state) {
    // Called for its side effects: the asset root and a living engine.
    TheWorld();
    for (auto _ : state) {
        // The tables are static and outlast the local manager, so they are emptied each round to
        // make every load start from nothing. The emptying is part of the measured time.
        TableDataMgr::_DatText = {};
        TableDataMgr::_DatObject = {};
        TableDataMgr::_DatObjectEnchant = {};
        TableDataMgr::_DatShop = {};
        TableDataMgr manager;
        manager.Load();
        benchmark::DoNotOptimize(TableDataMgr::_DatText.mArrayData.size());
    }
}
BENCHMARK(BM_LoadFourTables)->Unit(benchmark::kMicrosecond);

void BM_RecordBytesRoundTrip(benchmark::State& state) {
    TheWorld();
    UserData source;
    FillThirty(source);
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes = source.SaveDataToBytes();
        // A new record each round, so that decoding never meets entries from the round before.
        UserData loaded;
        loaded.LoadDataAtBytes(bytes);
        benchmark::DoNotOptimize(loaded.dicHasObjectInfo.size());
    }
}
BENCHMARK(BM_RecordBytesRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_RecordFileRoundTrip(benchmark::State& state) {
    TheWorld();
    UserData source;
    FillThirty(source);
    // The record is filled once outside the loop; each round saves it and reads it back into an
    // empty one, so both directions are in the reported time.
    for (auto _ : state) {
        source.SaveToFile();
        UserData loaded;
        loaded.LoadToFile();
        benchmark::DoNotOptimize(loaded.dicHasObjectInfo.size());
    }
}
BENCHMARK(BM_RecordFileRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
