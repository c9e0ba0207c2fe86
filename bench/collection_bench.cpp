// Opening a collection screen of 30 objects with SDL's software renderer at 540 x 960: the first time
// after the scene loads (every slot is made from its template, every text rendered for the first time)
// and again (the slots are reused and their texts are cached). Each measured open is the request and
// the frame that lays out and draws the screen; allocations are counted per open.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Ticks.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextCache.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/ScreenRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Globals.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/scenes/CollectionScreens.h"
#include "game/ui/CharacterUI.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

constexpr int kWidth = 540, kHeight = 960;
// Also bounds the player's record below, whose 26 entries use the first keys of this table, 2001
// to 2026.
constexpr int kObjects = 30;

// 30 characters with upgrade rows, and a record that owns most of them: one equipped, 20 owned at
// various levels, 5 part-way through their ads (counting down), 4 not owned.
void FillTablesAndRecord(UserData& user, std::int64_t now) {
    // Emptied first, so that the screen lists exactly the rows made here, whatever was loaded
    // before.
    TableDataMgr::_DatObject = {};
    TableDataMgr::_DatObjectEnchant = {};
    for (int i = 0; i < kObjects; ++i) {
        auto r = std::make_shared<TData_Object>();
        r->key = 2001 + i;
        // Names and icons repeat after eight, so row 8 shares both with row 0.
        r->Name_TextKey = "Char_Name_0" + std::to_string(1 + i % 8);
        r->type = 2;
        r->ability = 2;
        r->ability_value = 0.2f - 0.002f * static_cast<float>(i);
        r->max_level = 30;
        r->enchant_cost_type = 1;
        // Cycles through 1, 2 and 3. Type 3 gets a flat price of 3, the others a rising one: row 4
        // has type 2 and costs 2500.
        r->cost_type = static_cast<std::uint8_t>(1 + i % 3);
        r->cost_qty = i % 3 == 2 ? 3 : 500 * (i + 1);
        r->buy_delay = 300;
        r->icon_resource = "char_0" + std::to_string(1 + i % 8);
        r->show_order = i + 1;
        r->badge_type = i % 4;
        TableDataMgr::_DatObject.mArrayData.push_back(r);
        // The list and the dictionary share one object per row, so a change made through either is
        // seen in both.
        TableDataMgr::_DatObject.mDicData.emplace(r->key, r);
    }
    // Covers levels 2 to 30, up to the characters' max_level; there is no row for level 1. The
    // cost type 1 and object type 2 repeat the values given to the characters above.
    for (int level = 2; level <= 30; ++level) {
        auto e = std::make_shared<TData_Object_Enchant>();
        e->enchant_cost_type = 1;
        e->level = static_cast<std::uint8_t>(level);
        e->object_type = 2;
        e->ability_stack = 0.001f * static_cast<float>(level);
        e->cost_type = 1;
        e->cost_qty = 100 * level;
        TableDataMgr::_DatObjectEnchant.mArrayData.push_back(e);
        TableDataMgr::_DatObjectEnchant.mDicData.Add(e->enchant_cost_type, e->level, e->object_type, e);
    }
    user.dicHasObjectInfo.Clear();
    user.mGold = 5000;
    // Index 0 is equipped, 0 to 20 are unlocked, and 21 to 25 are locked with 2 ads left and a
    // last viewing at the given time. Rows 26 to 29 get no entry at all. Levels run from 1 to 20
    // and start over at index 20.
    for (int i = 0; i < 26; ++i) {
        HasObjectInfo info;
        info.mKey_Object = 2001 + i;
        info.mLevel = static_cast<std::uint8_t>(1 + i % 20);
        const bool ads = i >= 21;
        info.mUnLock = !ads;
        info.mEquip = i == 0;
        info.mRemainAds = ads ? 2 : 0;
        info.mLastWatchingAds = ads ? now : 0;
        user.AddObjectInfo(info);
    }
}

// Owns the headless engine and the scene the three benchmarks share. The engine and screen are
// pointers because the platform's size has to be set before they are made.
struct Stage {
    HeadlessPlatform platform;
    SdlOffscreenTarget target{kWidth, kHeight};
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ScreenRuntime> screen;
    int loads = 0;

    // The order counts: the asset root comes before the text table is read, the screen size before
    // the engine, and the tables and record before Reload, which runs the registered builder.
    Stage() {
        Debug::SetStderrEnabled(false);
        Resources::SetRoot(std::string(SKORBIT_SOURCE_DIR) + "/assets");
        platform.setScreen(kWidth, kHeight, 160);
        engine = std::make_unique<Engine>(platform);
        screen = std::make_unique<ScreenRuntime>(*engine);
        Globals::s_CurLanguage = SystemLanguage::English;
        TableDataMgr::_DatText.Load();
        FillTablesAndRecord(*UserData::Instance(), platform.utcNowTicks());
        // Runs again at each load, so every Reload gets new screens and a new UIManager rather
        // than ones that have been open.
        SceneManager::Register("Collections", [](Scene&) {
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<RectTransform>();
            GameObject::Create("EventSystem")->AddComponent<EventSystem>();
            const CollectionScreens screens = CollectionScreens::Build(canvas, canvas);
            auto* ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
            ui->UI_Character = screens.character;
            ui->UI_Projectile = screens.projectile;
            ui->PopupUI_Purchase = screens.purchase;
        });
        Reload();
    }
    // The screen was built on the engine and so goes first. The static caches are emptied here in
    // the body, while the target and platform members still exist.
    ~Stage() {
        screen.reset();
        engine.reset();
        SpriteAtlas::ClearCache();
        Graphics::textCache().Clear();
    }

    // A fresh scene: screens that have never been open, and no text rendered yet.
    void Reload() {
        SceneManager::LoadScene("Collections");
        engine->Tick(1.f / 60);
        engine->Tick(1.f / 60);
        // Comes after the two frames so that text they rendered is dropped too. The atlas cache is
        // left alone, so reloading doesn't force the atlases to be loaded again.
        Graphics::textCache().Clear();
    }
    // The request (the screen refreshes its list and panel) and the frame that lays it out and draws it.
    void Open() {
        using Clock = std::chrono::steady_clock;
        // Fetched at each call, since a reload replaces the manager and a stored pointer would go
        // stale.
        UIManager* ui = UIManager::Instance();
        const auto start = Clock::now();
        ui->UIOnOff(eUI_Category::UI_Character, ui->UI_Character);
        // One reading ends the request and starts the frame, so the two sums leave no gap between
        // them.
        const auto requested = Clock::now();
        engine->Tick(1.f / 60);
        requestSeconds += std::chrono::duration<double>(requested - start).count();
        frameSeconds += std::chrono::duration<double>(Clock::now() - requested).count();
    }
    // Running totals over all opens. The stage outlives a benchmark, so each one that reports them
    // sets them to zero first.
    double requestSeconds = 0, frameSeconds = 0;
    // Runs a frame as well, so that the work of closing is finished here and doesn't fall into the
    // next measured open.
    void Close() {
        UIManager* ui = UIManager::Instance();
        ui->DeActiveUI(eUI_Category::UI_Character, ui->UI_Character);
        engine->Tick(1.f / 60);
    }
    std::size_t Slots() const {
        return UIManager::Instance()->UI_Character->GetComponent<CharacterUI>()->slotCount();
    }
};

// Built at the first call and kept until the program ends, so the setup is paid once, outside the
// timed loops.
Stage& TheStage() {
    static Stage stage;
    return stage;
}

void BM_OpenCollectionFirstTime(benchmark::State& state) {
    Stage& s = TheStage();
    // The library may call this function several times with different iteration counts; leftover
    // sums would be divided by the wrong number.
    s.requestSeconds = s.frameSeconds = 0;
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.Reload();
        // Read after the reload, and compared before the close, so the difference covers the open
        // alone.
        const long long before = bench::Allocations();
        state.ResumeTiming();
        s.Open();
        state.PauseTiming();
        allocations += bench::Allocations() - before;
        s.Close();
        state.ResumeTiming();
    }
    state.counters["slots"] = static_cast<double>(s.Slots());
    // Turns seconds into milliseconds; kAvgIterations then divides by the number of iterations,
    // giving the mean per open.
    state.counters["request_ms"] =
        benchmark::Counter(s.requestSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["frame_ms"] =
        benchmark::Counter(s.frameSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_open"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenCollectionFirstTime)->Unit(benchmark::kMillisecond);

void BM_OpenCollectionAgain(benchmark::State& state) {
    Stage& s = TheStage();
    // One open and close before the loop creates the slots and fills the text cache. The sums are
    // cleared afterwards so that this slow first open isn't counted.
    s.Reload();
    s.Open();
    s.Close();
    s.requestSeconds = s.frameSeconds = 0;
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        s.Open();
        state.PauseTiming();
        allocations += bench::Allocations() - before;
        s.Close();
        state.ResumeTiming();
    }
    state.counters["slots"] = static_cast<double>(s.Slots());
    state.counters["request_ms"] =
        benchmark::Counter(s.requestSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["frame_ms"] =
        benchmark::Counter(s.frameSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_open"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenCollectionAgain)->Unit(benchmark::kMillisecond);

// For comparison: a frame while the screen stays open (nothing changes).
void BM_FrameWithTheCollectionOpen(benchmark::State& state) {
    Stage& s = TheStage();
    s.Reload();
    s.Open();
    for (auto _ : state) s.engine->Tick(1.f / 60);
    // Has to be read before Close, which runs another frame.
    const auto& f = s.screen->render().lastFrame();
    state.counters["draws"] = static_cast<double>(f.commands.size());
    s.Close();
}
BENCHMARK(BM_FrameWithTheCollectionOpen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
