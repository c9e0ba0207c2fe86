// The boot, headless, frame by frame at 60 frames a second with the desktop stand-ins (ads filling,
// signed in as "local"): the work of every frame from the boot scene's first to the main scene's first,
// cold (atlases and texts made afresh each time). Its counters split the work: the boot scene's first
// frame (its atlases and labels), the loading frames of StartScene, and the frame that builds and shows
// "MainScene"; the intro animation's 1.5 s are idle time on a device, not work, and are not counted.
// bench/boot_time.sh measures the same boot in real time through the executable.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextCache.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/ScreenRuntime.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/ProcessState.h"
#include "game/services/desktop/DesktopServices.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void BootToMainScene(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    double first = 0, loading = 0, main = 0, total = 0;
    int frames = 0, heaviestAt = 0;
    for (auto _ : state) {
        Resources::SetRoot(std::string(SKORBIT_SOURCE_DIR) + "/assets");
        SpriteAtlas::ClearCache();
        Graphics::textCache().Clear();
        ResetProcessState();
        HeadlessPlatform platform;
        platform.setScreen(540, 960, 160);
        platform.clockFollowsTicks = true;
        std::unique_ptr<SdlOffscreenTarget> target;
        if (draw) target = std::make_unique<SdlOffscreenTarget>(540, 960);
        {
            Engine engine(platform);
            ScreenRuntime screen(engine);
            DesktopServices services(engine, {});
            SceneManager::LoadScene(BootScene::Register());
            int n = 0;
            double sum = 0, heaviestLoad = 0;
            for (; n < 600; ++n) {
                const auto start = Clock::now();
                engine.Tick(1.f / 60.f);
                const double ms = Ms(Clock::now() - start);
                sum += ms;
                if (n == 0)
                    first += ms;
                else if (SceneManager::GetActiveScene().name() == MainScene::kName)
                    main += ms;
                else if (ms > heaviestLoad) {
                    heaviestLoad = ms;
                    heaviestAt = n;
                }
                if (SceneManager::GetActiveScene().name() == MainScene::kName) break;
            }
            loading += heaviestLoad;
            total += sum;
            frames += n + 1;
        }
        SpriteAtlas::ClearCache();
        Graphics::textCache().Clear();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = first / runs;
    state.counters["heaviest_loading_frame_ms"] = loading / runs;
    state.counters["main_scene_frame_ms"] = main / runs;
    state.counters["all_frames_ms"] = total / runs;
    state.counters["frames"] = frames / runs;
    state.counters["heaviest_loading_frame"] = heaviestAt;  // of the last run, 0-based
}
BENCHMARK(BootToMainScene)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
