// Peak load of a run, headless: three bullets per shot with fast fire and the power buff, 40 blocks and
// 30 tokens on screen. Reports the logic time of one frame and the heap allocations per frame once the
// pool and the engine's lists have warmed up, and the time to draw that frame with SDL's software
// renderer at 540 x 960: first for a bare playfield, then for the real main scene (its templates,
// background, screens and sounds) held at the same load.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlImageIO.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/ScreenRuntime.h"
#include "engine/ui/Text.h"
#include "game/data/UserData.h"
#include "game/run/Bullet.h"
#include "game/run/CameraResolution.h"
#include "game/run/ColorManager.h"
#include "game/run/DestroyTime.h"
#include "game/run/GameManager.h"
#include "game/run/MemoryPool.h"
#include "game/run/ObjPool.h"
#include "game/run/ObjectDestroyer.h"
#include "game/run/Obstacle.h"
#include "game/run/PlayerMovement.h"
#include "game/run/ScoreManager.h"
#include "game/run/Shoot.h"
#include "game/run/Spawner.h"
#include "game/run/Token.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/RunTemplates.h"
#include "game/services/AudioManager.h"
#include "game/ui/MainUI.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

// Keeps the blocks at full strength so the load stays the same from frame to frame.
class KeepBlocks : public Cloneable<KeepBlocks> {
public:
    std::vector<Obstacle*> blocks;
    void LateUpdate() override {
        for (Obstacle* b : blocks) b->hp = 999;
    }
};

SpriteRef SpriteFrom(const std::shared_ptr<SpriteAtlas>& atlas, const char* name) {
    return atlas && atlas->HasSprite(name) ? atlas->GetSprite(name) : nullptr;
}

struct PeakRun {
    HeadlessPlatform platform;
    std::unique_ptr<SdlOffscreenTarget> target;  // before the engine: it outlives every texture
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ScreenRuntime> screen;
    Shoot* shoot = nullptr;
    std::shared_ptr<SpriteAtlas> game, objects;

    explicit PeakRun(bool draw) {
        platform.setScreen(540, 960);
        if (draw) target = std::make_unique<SdlOffscreenTarget>(540, 960);
        engine = std::make_unique<Engine>(platform);
        if (draw) {
            screen = std::make_unique<ScreenRuntime>(*engine);
            Resources::SetRoot(std::string(SKORBIT_SOURCE_DIR) + "/assets");
            game = SpriteAtlas::Load("Atlas/atlas_game");
            objects = SpriteAtlas::Load("UI/Atlas/atlas_object");
        }
        Random::InitState(1);
        SceneManager::Register("Peak", [this](Scene&) { Build(); });
        SceneManager::LoadScene("Peak");
        engine->Tick(0.f);
        engine->Tick(0.f);
        GameManager::Instance()->GameStart();
        engine->Tick(1.f / 60.f);  // firing starts, reading its interval from the record
        UserData::Instance()->mShootPower = 15;
        shoot->ThreeBullets(1e6f);
        shoot->FasterShoot(1e6f);
        shoot->PowerUp(1e6f);
    }

    void Build() {
        GameObject* bullet = GameObject::CreateTemplate("bullet");
        bullet->setTag("Bullet");
        bullet->AddComponent<SpriteRenderer>()->setSprite(SpriteFrom(objects, "proj_01"));
        bullet->AddComponent<BoxCollider2D>()->size = {0.2f, 0.4f};
        bullet->AddComponent<Bullet>()->bulletSpeed = 750.f;

        GameObject* token = GameObject::CreateTemplate("Token");
        token->setTag("Token");
        token->AddComponent<SpriteRenderer>()->setSprite(SpriteFrom(game, "token"));
        token->AddComponent<CircleCollider2D>()->radius = 0.3f;
        token->AddComponent<Token>()->speed = 0.f;
        token->AddComponent<ObjPool>();

        GameObject* cam = GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0.f, 0.f, -10.f});
        cam->AddComponent<CameraResolution>()->mCam = cam->AddComponent<Camera>();

        GameObject::Create("MemoryPool")->AddComponent<MemoryPool>();
        GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        auto* colors = GameObject::Create("ColorManager")->AddComponent<ColorManager>();
        for (int i = 0; i < 10; ++i) colors->colors.push_back(Color{i / 10.f, 0.5f, 1.f - i / 10.f, 1.f});
        auto* score = GameObject::Create("Score")->AddComponent<ScoreManager>();
        score->scoreText = GameObject::Create("ScoreText")->AddComponent<Text>();

        GameObject* player = GameObject::Create("Player");
        player->setTag("Player");
        player->transform().setPosition({0.f, -4.f, 0.f});
        player->AddComponent<SpriteRenderer>()->setSprite(SpriteFrom(objects, "char_01"));
        player->AddComponent<Rigidbody2D>();
        player->AddComponent<BoxCollider2D>()->size = {0.8f, 0.8f};
        player->AddComponent<PlayerMovement>()->setEnabled(false);
        shoot = player->AddComponent<Shoot>();
        shoot->bullet = bullet;
        shoot->setEnabled(false);

        auto* keeper = GameObject::Create("KeepBlocks")->AddComponent<KeepBlocks>();
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 8; ++col) {
                GameObject* block = GameObject::Create("Block");
                block->setTag("Obstacle");
                block->transform().setPosition({-3.5f + col * 1.f, 0.f + row * 1.1f, 0.f});
                block->AddComponent<Rigidbody2D>();
                block->AddComponent<BoxCollider2D>()->size = {0.95f, 0.95f};
                block->AddComponent<SpriteRenderer>()->setSprite(SpriteFrom(game, "block"));
                auto* ob = block->AddComponent<Obstacle>();
                ob->movementSpeed = 0.f;
                ob->hpCurve = FloatCurve{{0.f, 999.f}};
                GameObject* label = GameObject::Create("Hp");
                label->transform().SetParent(&block->transform(), false);
                label->AddComponent<TextMesh>()->setFontSize(30);
                keeper->blocks.push_back(ob);
            }
        }
        for (int i = 0; i < 30; ++i) {
            GameObject* t =
                Instantiate(*token, Vector3{-3.5f + (i % 10) * 0.8f, 6.5f + (i / 10) * 0.8f, 0.f}, 0.f);
            (void)t;
        }

        GameObject* top = GameObject::Create("TopZone");
        top->transform().setPosition({0.f, 10.5f, 0.f});
        top->AddComponent<BoxCollider2D>()->size = {30.f, 1.f};
        top->AddComponent<ObjectDestroyer>()->destroyBullet = true;

        auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->player = player;
    }
};

// The real main scene in play, held at the peak load: the spawner stopped, 40 blocks from the row templates
// standing still at full strength, 30 pooled tokens standing still below them, and the three buffs on.
struct MainScenePeak {
    HeadlessPlatform platform;
    std::unique_ptr<SdlOffscreenTarget> target;  // before the engine: it outlives every texture
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ScreenRuntime> screen;
    Shoot* shoot = nullptr;

    explicit MainScenePeak(bool draw) {
        platform.setScreen(540, 960);
        if (draw) target = std::make_unique<SdlOffscreenTarget>(540, 960);
        engine = std::make_unique<Engine>(platform);
        if (draw) screen = std::make_unique<ScreenRuntime>(*engine);
        Random::InitState(1);
        SceneManager::LoadScene(BootScene::Register());
        for (int i = 0; i < 600 && SceneManager::GetActiveScene().name() != MainScene::kName; ++i)
            engine->Tick(1.f / 60.f);
        engine->Tick(0.f);
        auto* gm = GameManager::Instance();
        gm->startPanel->SetActive(false);
        if (auto* ui = UIManager::Instance()) ui->mainUI->PlayUIScreen();
        gm->GameStart();
        gm->spawner->CancelInvoke();
        for (GameObject* obj : FindGameObjectsWithTag("Obstacle")) Destroy(obj);
        engine->Tick(1.f / 60.f);
        shoot = gm->playerShoot;
        Place();
        engine->Tick(1.f / 60.f);
        UserData::Instance()->mShootPower = 15;
        shoot->ThreeBullets(1e6f);
        shoot->FasterShoot(1e6f);
        shoot->PowerUp(1e6f);
    }

    void Place() {
        const RunTemplates t = RunTemplates::Get();
        auto* keeper = GameObject::Create("KeepBlocks")->AddComponent<KeepBlocks>();
        // Six full rows and one of four: 40 blocks.
        const int rows[] = {0, 0, 0, 1, 1, 7, 4};
        float y = -1.f;
        for (int index : rows) {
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
        for (int i = 0; i < 30; ++i) {
            GameObject* token = MemoryPool::Instance()->GetObject(t.token);
            token->transform().setPosition({0.f, -2.3f - (i / 15) * 0.55f, 0.f});
            token->SetActive(true);
            token->GetComponent<Token>()->speed = 0.f;
            token->transform().setPosition({-3.5f + (i % 15) * 0.5f, -2.3f - (i / 15) * 0.55f, 0.f});
        }
    }
};

// Logic only: every frame's ticks after a warm-up, with the heap allocations they make.
template <class Peak>
void LogicFrame(benchmark::State& state) {
    Peak run(false);
    for (int i = 0; i < 600; ++i) run.engine->Tick(1.f / 60.f);  // warm-up: pool, lists, caches
    const long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        run.engine->Tick(1.f / 60.f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames));
    state.counters["bullets"] = static_cast<double>(FindGameObjectsWithTag("Bullet").size());
    state.counters["blocks"] = static_cast<double>(FindGameObjectsWithTag("Obstacle").size());
    state.counters["tokens"] = static_cast<double>(FindGameObjectsWithTag("Token").size());
}

// Only the drawing of each frame is timed: the draw list built from the scene and painted by the software
// renderer into a 540 x 960 surface. With SKORBIT_BENCH_SHOT=<folder>, the last frame is saved there as
// shotName, to compare what a change to the drawing does to the pixels.
template <class Peak>
void RenderFrame(benchmark::State& state, const char* shotName) {
    Peak run(true);
    if (!run.target->ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    for (int i = 0; i < 120; ++i) run.engine->Tick(1.f / 60.f);
    for (auto _ : state) {
        state.PauseTiming();
        run.engine->Tick(1.f / 60.f);
        state.ResumeTiming();
        run.screen->render().Render();
    }
    if (const char* dir = std::getenv("SKORBIT_BENCH_SHOT"))
        if (auto img = run.target->ReadPixels()) SdlImageIO::SavePng(*img, std::string(dir) + "/" + shotName);
    state.counters["draw_commands"] = static_cast<double>(run.screen->render().lastFrame().commands.size());
}

void BM_RunPeakLogicFrame(benchmark::State& state) {
    LogicFrame<PeakRun>(state);
}
BENCHMARK(BM_RunPeakLogicFrame)->Unit(benchmark::kMicrosecond);

void BM_RunPeakRenderFrame(benchmark::State& state) {
    RenderFrame<PeakRun>(state, "run_peak.png");
}
BENCHMARK(BM_RunPeakRenderFrame)->Unit(benchmark::kMillisecond);

void BM_MainScenePeakLogicFrame(benchmark::State& state) {
    LogicFrame<MainScenePeak>(state);
}
BENCHMARK(BM_MainScenePeakLogicFrame)->Unit(benchmark::kMicrosecond);

void BM_MainScenePeakRenderFrame(benchmark::State& state) {
    RenderFrame<MainScenePeak>(state, "main_scene_peak.png");
}
BENCHMARK(BM_MainScenePeakRenderFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
