// Rendering costs with SDL's software renderer at 540 x 960 (what headless screenshots and machines
// without a GPU use): one frame of 400 sprites and 60 texts, the same with every text changing each
// frame (score counting, block numbers), the same while the camera zooms, and building the game's three
// sprite atlases from their SVGs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlImageIO.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/ScreenRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
// One size serves the platform's screen, the render target, the pixel count of a screen and the
// atlas scale, so the figures stay comparable only while all of them use it.
constexpr int kWidth = 540, kHeight = 960;

// Members are destroyed in reverse order, so target must stay above engine and screen to outlive
// whatever they drew with. The two text lists hold plain pointers to components added in the
// constructor; they own nothing.
struct Stage {
    HeadlessPlatform platform;
    SdlOffscreenTarget target{kWidth, kHeight};
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ScreenRuntime> screen;
    std::vector<TextMesh*> worldTexts;
    std::vector<Text*> uiTexts;

    Stage() {
        Debug::SetStderrEnabled(false);
        platform.setScreen(kWidth, kHeight);
        engine = std::make_unique<Engine>(platform);
        screen = std::make_unique<ScreenRuntime>(*engine);
        auto game = SpriteAtlas::Load("Atlas/atlas_game");
        auto objects = SpriteAtlas::Load("UI/Atlas/atlas_object");
        GameObject* cam = GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 0, -10});
        cam->AddComponent<Camera>()->setOrthographicSize(7.1f);
        GameObject* bg = GameObject::Create("bg");
        bg->AddComponent<SpriteRenderer>()->setSprite(game->GetSprite("bg_tile"));
        const char* names[] = {"block", "token", "pu_power", "pu_magnet", "particle_dot"};
        uint32_t seed = 12345;
        // A fixed seed gives the same picture on every run, which timings and saved shots rely on.
        // The shift leaves 24 bits, which a float holds exactly, so dividing by 2^24 gives 0 up to
        // but not including 1. Adding, dropping or reordering a call moves everything placed after
        // it.
        auto rnd = [&] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
        };
        for (int i = 0; i < 399; ++i) {  // with the background: 400 sprites
            GameObject* go = GameObject::Create("s");
            go->transform().setPosition({rnd() * 8 - 4, rnd() * 14 - 7, 0});
            const float s = 0.2f + rnd() * 0.4f;
            go->transform().setLocalScale({s, s, 1});
            // Only every fourth sprite is turned, and only those draw a random number here.
            go->transform().setRotationZ(i % 4 == 0 ? rnd() * 360 : 0);
            auto* sr = go->AddComponent<SpriteRenderer>();
            // Multiples of 3 take a character, the rest one of the five names: i = 7 gives
            // names[2], "pu_power"; i = 9 gives "char_02".
            sr->setSprite(i % 3 ? game->GetSprite(names[i % 5])
                                : objects->GetSprite("char_0" + std::to_string(1 + i % 8)));
            sr->setColor({0.5f + rnd() / 2, 0.5f + rnd() / 2, 0.5f + rnd() / 2, 1});
            sr->setSortingOrder(i % 7);
        }
        for (int i = 0; i < 30; ++i) {  // numbers on blocks
            GameObject* go = GameObject::Create("n");
            go->transform().setPosition({rnd() * 7 - 3.5f, rnd() * 12 - 6, 0});
            auto* tm = go->AddComponent<TextMesh>();
            tm->setText(std::to_string(1 + i * 7));
            tm->setFontSize(48);
            tm->setCharacterSize(0.1f);
            // Above the sprites, whose orders run from 0 to 6.
            tm->setSortingOrder(10);
            worldTexts.push_back(tm);
        }
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        for (int i = 0; i < 30; ++i) {  // labels, Korean and English
            GameObject* go = GameObject::Create("t");
            go->transform().SetParent(&canvas->transform(), false);
            // Each label has its own y, from 900 down to -840 in steps of 60, while x cycles
            // through -340, 0 and 340.
            go->AddComponent<RectTransform>()->SetFixed({0.5f, 0.5f}, {(i % 3 - 1) * 340.f, 900 - i * 60.f},
                                                        {320, 56});
            auto* t = go->AddComponent<Text>();
            t->fontSize = 36;
            t->setText(i % 2 ? "최고 점수 " + std::to_string(i * 1000)
                             : "Best <color=#ffd54a>" + std::to_string(i) + "</color>");
            uiTexts.push_back(t);
        }
        // Runs one frame here so that first-frame work stays out of the timed loops.
        engine->Tick(1.f / 60);
    }
};

// With SKORBIT_BENCH_SHOT=<folder>, the last frame of a case is saved there as <case>.png, to compare
// what a change to the drawing does to the pixels.
void SaveShot(SdlOffscreenTarget& target, const char* name) {
    const char* dir = std::getenv("SKORBIT_BENCH_SHOT");
    if (!dir) return;
    if (auto img = target.ReadPixels()) SdlImageIO::SavePng(*img, std::string(dir) + "/" + name + ".png");
}

// Built on the first call and then shared by every case, since the library may call a case several
// times to settle its iteration count. Changes to the stage carry over: texts set by one case are
// still there in the next.
Stage& TheStage() {
    static Stage stage;
    return stage;
}

void BM_FrameOf400SpritesAnd60Texts(benchmark::State& state) {
    Stage& s = TheStage();
    for (auto _ : state) s.engine->Tick(1.f / 60);
    SaveShot(s.target, "render_400_sprites");
    const auto& f = s.screen->render().lastFrame();
    double area = 0;
    // Nothing is clipped or merged, so overlapping draws count in full: a sum of 1036800 over 540
    // x 960 = 518400 reports 2.
    for (const auto& c : f.commands) area += c.dw * c.dh;
    state.counters["draws"] = static_cast<double>(f.commands.size());
    state.counters["screens_of_pixels"] = area / (kWidth * kHeight);
}
BENCHMARK(BM_FrameOf400SpritesAnd60Texts)->Unit(benchmark::kMillisecond);

void BM_FrameWithEveryTextChanging(benchmark::State& state) {
    Stage& s = TheStage();
    int n = 0;
    for (auto _ : state) {
        ++n;
        // With 30 texts and a step of 31, no number returns within a loop: frame 1 shows 31 to 60,
        // frame 2 shows 62 to 91.
        for (size_t i = 0; i < s.worldTexts.size(); ++i)
            s.worldTexts[i]->setText(std::to_string(n * 31 + static_cast<int>(i)));
        // The step of 17 is below the 30 labels, so every label changes but some strings move
        // between labels: 34 to 46 appear in both frames 1 and 2.
        for (size_t i = 0; i < s.uiTexts.size(); ++i)
            s.uiTexts[i]->setText("점수 Score " + std::to_string(n * 17 + static_cast<int>(i)));
        s.engine->Tick(1.f / 60);
    }
    SaveShot(s.target, "render_texts_changing");
    // Read as it stands, neither reset before the loop nor divided by the frames.
    state.counters["text_renders"] = static_cast<double>(Graphics::textCache().renders());
}
BENCHMARK(BM_FrameWithEveryTextChanging)->Unit(benchmark::kMillisecond);

// The camera zooming (the first level rise): every world sprite changes size every frame, so none can be
// drawn from a copy made earlier. Argument 1: the software path's sprite copies on; 0: SDL draws each
// sprite on the spot.
void BM_FrameWhileTheCameraZooms(benchmark::State& state) {
    Stage& s = TheStage();
    Camera* cam = Camera::main();
    s.target.device().UseSpriteCopies(state.range(0) != 0);
    int n = 0;
    for (auto _ : state) {
        // Sizes climb from 7.11 to 8.09, then drop to 7.1 on every hundredth frame, so
        // neighbouring frames always differ.
        cam->setOrthographicSize(7.1f + 0.01f * static_cast<float>(++n % 100));
        s.engine->Tick(1.f / 60);
    }
    // The stage is shared, so the size from its constructor and the sprite copies are put back for
    // later cases.
    cam->setOrthographicSize(7.1f);
    s.target.device().UseSpriteCopies(true);
    state.counters["copies_kept"] = static_cast<double>(s.target.device().spriteCopies());
}
BENCHMARK(BM_FrameWhileTheCameraZooms)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_BuildAtlas(benchmark::State& state, const char* folder) {
    // Called only so that the engine and render target exist before the first build, outside the
    // timing.
    TheStage();
    for (auto _ : state) {
        // The scale is 540 / 800 = 0.675. The atlas goes out of scope within each iteration, so
        // letting go of it is timed too.
        auto atlas =
            SpriteAtlas::Build(std::string(SKORBIT_SOURCE_DIR) + "/assets/" + folder, kWidth / 800.f);
        benchmark::DoNotOptimize(atlas);
    }
}
BENCHMARK_CAPTURE(BM_BuildAtlas, atlas_game, "Atlas/atlas_game")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildAtlas, atlas_object, "UI/Atlas/atlas_object")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildAtlas, atlas_ui, "UI/Atlas/atlas_ui")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
