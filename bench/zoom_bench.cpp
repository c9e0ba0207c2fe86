// The camera's zoom-out at the first level rise, replayed on the real main scene in play and drawn with
// SDL's software renderer at 540 x 960 and at 1080 x 2340: every world sprite changes size every frame
// for 1.2 s. The run is held in play: three rows of blocks stand still at full strength above the
// firing player. One iteration is the whole zoom (72 frames of tick and draw); the counters give the
// frames' median and worst time and what the frames after the zoom cost. With
// SKORBIT_BENCH_SHOT=<folder> the last zoomed frame is saved there as zoom_<width>.png.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlImageIO.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/ScreenRuntime.h"
#include "game/run/CameraResolution.h"
#include "game/run/DestroyTime.h"
#include "game/run/GameManager.h"
#include "game/run/Obstacle.h"
#include "game/run/Spawner.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/RunTemplates.h"
#include "game/scenes/SceneTuning.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kStep = 1.f / 60.f;

// Keeps the blocks at full strength so the load stays the same from frame to frame.
class KeepBlocks : public Cloneable<KeepBlocks> {
public:
    std::vector<Obstacle*> blocks;
    void LateUpdate() override {
        for (Obstacle* b : blocks) b->hp = 999;
    }
};

struct Zooming {
    HeadlessPlatform platform;
    std::unique_ptr<SdlOffscreenTarget> target;  // before the engine: it outlives every texture
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ScreenRuntime> screen;
    CameraResolution* fit = nullptr;
    Animation* anim = nullptr;

    Zooming(int w, int h) {
        Debug::SetStderrEnabled(false);
        platform.setScreen(w, h);
        target = std::make_unique<SdlOffscreenTarget>(w, h);
        engine = std::make_unique<Engine>(platform);
        screen = std::make_unique<ScreenRuntime>(*engine);
        Random::InitState(1);
        SceneManager::LoadScene(BootScene::Register());
        for (int i = 0; i < 600 && SceneManager::GetActiveScene().name() != MainScene::kName; ++i)
            engine->Tick(kStep);
        engine->Tick(0.f);
        GameManager* gm = GameManager::Instance();
        gm->startPanel->SetActive(false);
        gm->GameStart();  // the player fires
        gm->spawner->CancelInvoke();
        for (GameObject* obj : FindGameObjectsWithTag("Obstacle")) Destroy(obj);
        engine->Tick(kStep);
        const RunTemplates t = RunTemplates::Get();
        auto* keeper = GameObject::Create("KeepBlocks")->AddComponent<KeepBlocks>();
        float y = 1.f;
        for (int index : {0, 1, 7}) {
            GameObject* row = Instantiate(*t.rows[static_cast<size_t>(index)], Vector3{0.f, y, 0.f}, 0.f);
            row->GetComponent<DestroyTime>()->mDestroyTime = 1e9f;
            std::vector<Obstacle*> blocks;
            row->GetComponentsInChildren(blocks);
            for (Obstacle* b : blocks) {
                b->movementSpeed = 0.f;
                keeper->blocks.push_back(b);
            }
            y += 1.62f;
        }
        for (int i = 0; i < 120; ++i) engine->Tick(kStep);
        GameObject* cam = Camera::main() ? &Camera::main()->gameObject() : nullptr;
        fit = cam ? cam->GetComponent<CameraResolution>() : nullptr;
        anim = cam ? cam->GetComponent<Animation>() : nullptr;
    }
    ~Zooming() {
        screen.reset();
        engine.reset();
        SpriteAtlas::ClearCache();
        target.reset();
    }
    double Frame() {
        const auto t0 = Clock::now();
        engine->Tick(kStep);
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
};

void Percentiles(benchmark::State& state, std::vector<double> ms, const char* prefix) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters[std::string(prefix) + "median_ms"] = ms[ms.size() / 2];
    state.counters[std::string(prefix) + "p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters[std::string(prefix) + "max_ms"] = ms.back();
}

void BM_CameraZoomOut(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    Zooming z(w, h);
    if (!z.target->ok() || !z.fit || !z.anim) {
        state.SkipWithError("no software renderer or no zoom on the camera");
        return;
    }
    const int zoomFrames = static_cast<int>(SceneTuning::kZoomSeconds / kStep);
    std::vector<double> zooming, after;
    for (auto _ : state) {
        state.PauseTiming();
        z.fit->mBaseOthoSize = SceneTuning::kBaseOrtho;  // back to the base size, as a replay does
        z.fit->mOldBaseOthoSize = 0;
        z.Frame();
        z.anim->Play("ZoomOutAnim");
        state.ResumeTiming();
        for (int i = 0; i < zoomFrames; ++i) zooming.push_back(z.Frame());
        state.PauseTiming();
        for (int i = 0; i < 30; ++i) after.push_back(z.Frame());
        state.ResumeTiming();
    }
    Percentiles(state, zooming, "zoom_");
    Percentiles(state, after, "zoomed_");
    state.counters["copies_kept"] = static_cast<double>(z.target->device().spriteCopies());
    if (const char* dir = std::getenv("SKORBIT_BENCH_SHOT"))
        if (auto img = z.target->ReadPixels())
            SdlImageIO::SavePng(*img, std::string(dir) + "/zoom_" + std::to_string(w) + ".png");
}
BENCHMARK(BM_CameraZoomOut)
    ->Args({540, 960})
    ->Args({1080, 2340})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
