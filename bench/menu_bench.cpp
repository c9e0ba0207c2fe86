// The main menu's refresh in the real main scene, headless: MainUI.Refresh runs after every change of
// gold, gems or owned objects and rebuilds the projectile, character and shop lists with it (also while
// they are closed). Reports the time and heap allocations of one refresh, and of a frame after a tab
// switch. Also the script driver's parser on a long script.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/ScreenRuntime.h"
#include "game/automation/ScriptParser.h"
#include "game/data/UserData.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/MainScene.h"
#include "game/ui/MainUI.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

struct Home {
    HeadlessPlatform platform;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ScreenRuntime> screen;
    MainUI* menu = nullptr;

    Home() {
        platform.setScreen(540, 960);
        engine = std::make_unique<Engine>(platform);
        screen = std::make_unique<ScreenRuntime>(*engine);
        Resources::SetRoot(std::string(SKORBIT_SOURCE_DIR) + "/assets");
        Random::InitState(1);
        SceneManager::LoadScene(BootScene::Register());
        for (int i = 0; i < 600 && SceneManager::GetActiveScene().name() != MainScene::kName; ++i)
            engine->Tick(1.f / 60.f);
        engine->Tick(1.f / 60.f);
        menu = UIManager::Instance()->mainUI;
        UserData::Instance()->mGold = 123456;
        UserData::Instance()->mGem = 789;
    }
};

void BM_MenuRefresh(benchmark::State& state) {
    Home home;
    home.menu->Refresh();  // every list made once
    const long long before = bench::Allocations();
    for (auto _ : state) home.menu->Refresh();
    state.counters["allocs/refresh"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                                                          static_cast<double>(state.iterations()));
}
BENCHMARK(BM_MenuRefresh)->Unit(benchmark::kMicrosecond);

void BM_TabSwitchFrame(benchmark::State& state) {
    Home home;
    bool character = true;
    for (auto _ : state) {
        home.menu->SendMessage(character ? "OnClick_Player" : "OnClick_Egg");
        home.engine->Tick(1.f / 60.f);
        character = !character;
    }
}
BENCHMARK(BM_TabSwitchFrame)->Unit(benchmark::kMicrosecond);

void BM_ParseScript(benchmark::State& state) {
    std::string script;
    for (int i = 0; i < 1000; ++i)
        script += "tap Character\nwait 0.5\ndrag 0.5 0.8 0.2 0.8 1\nexpect Gold 1,200\n# a comment\n";
    for (auto _ : state) benchmark::DoNotOptimize(ScriptParser::Parse(script));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(script.size()));
}
BENCHMARK(BM_ParseScript)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
