#include "GameHarness.h"

#include "tests/game/FakeAdsSdk.h"

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/sdl/SdlImageIO.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextCache.h"
#include "engine/ui/RectTransform.h"
#include "game/run/GameManager.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/ProcessState.h"
#include "game/services/AdsManager.h"

using namespace engine;

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options opts) : options(std::move(opts)) {
    // Every test starts as a new process would, whatever a quit or an earlier test left behind.
    ResetProcessState();
    if (options.draw && options.renderer.empty())
        target = std::make_unique<SdlOffscreenTarget>(options.width, options.height);
    else if (options.draw)
        window = std::make_unique<SdlWindowTarget>(options.width, options.height, options.renderer);
    if (options.ads) {
        fakeAds = std::make_unique<FakeAdsSdk>();
        AdsSdk::Install(fakeAds.get());
    }
    platform.setScreen(options.width, options.height, options.dpi);
    platform.setSystemLanguage(options.language);
    if (!options.dataFolder.empty()) platform.setDataFolder(options.dataFolder);
    Platform* used = &platform;
    if (options.autoplay) {
        autoplay = std::make_unique<AutoPlayPlatform>(platform);
        used = autoplay.get();
    } else if (options.driver) {
        autoplay = std::make_unique<AutoPlayPlatform>(platform, *options.driver);
        used = autoplay.get();
    }
    engine = std::make_unique<Engine>(*used);
    screen = std::make_unique<ScreenRuntime>(*engine);
    // After the screen, as the executable makes them: the UI takes its input before the services pump.
    if (options.services) services = std::make_unique<DesktopServices>(*engine, *options.services);
    Random::InitState(options.seed);
}

GameHarness::~GameHarness() {
    // Services and screen were both built on a reference to the engine, so they have to go before
    // it.
    services.reset();
    screen.reset();
    engine.reset();
    // The SDK was installed as a raw pointer; it is withdrawn here because the fakeAds member is
    // destroyed right after this body.
    if (fakeAds) AdsSdk::Install(nullptr);
    // Textures go before the drawing device does.
    SpriteAtlas::ClearCache();
    Graphics::textCache().Clear();
}

void GameHarness::Open() {
    SceneManager::LoadScene(BootScene::Register());
}

void GameHarness::Boot() {
    // This only requests the loader; the loop below then ticks until the main scene is active,
    // giving up after 600 frames, which is 10 seconds at the default step.
    Open();
    // The boot plays its intro animation before it asks for the main scene.
    for (int i = 0; i < 600 && SceneManager::GetActiveScene().name() != MainScene::kName; ++i) Tick();
    Tick(0.f);  // the main scene's objects start
    // The advertising starts at the end of the boot, as the loader would start it.
    if (options.ads && !AdsManager::Instance()) AdsManager::CreateKept()->Init();
}

bool GameHarness::Save(const std::string& file) {
    auto img = Frame();
    return img && SdlImageIO::SavePng(*img, file);
}

std::optional<PixelImage> GameHarness::Frame() const {
    if (target) return target->ReadPixels();
    if (window) return window->ReadPixels();
    return std::nullopt;
}

SdlRenderDevice* GameHarness::device() const {
    if (target && target->ok()) return &target->device();
    if (window && window->ok()) return &window->device();
    return nullptr;
}

void GameHarness::Tick(float dt) {
    engine->Tick(dt);
}

void GameHarness::Run(float seconds, float dt) {
    // Rounds to the nearest whole frame, since a float quotient just under 18 would lose a frame
    // if cut off: 0.3 s at 1/60 s gives 18.
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) Tick(dt);
}

Vector2 GameHarness::ScreenPoint(GameObject* element) const {
    auto* rt = element ? element->GetComponent<RectTransform>() : nullptr;
    if (!rt) return {};
    // The canvas rectangle is measured from the middle of the screen in canvas units. A centre of
    // (100, -200) at scale 0.5 on 1080 by 1920 becomes (590, 860).
    const Rect r = rt->canvasRect();
    const float s = rt->canvasScale();
    return {r.center().x * s + options.width * 0.5f, r.center().y * s + options.height * 0.5f};
}

void GameHarness::Tap(GameObject* element) {
    // A player sees a control before tapping it; buttons ignore presses in their first quarter second.
    Run(kGlance);
    TapNow(element);
}

void GameHarness::TapNow(GameObject* element) {
    // The point is taken once, so the release lands where the press did even if the element moves
    // in between. The tick between them lets the engine see press and release in separate frames.
    const Vector2 p = ScreenPoint(element);
    platform.TouchDown(3, p);
    Tick();
    platform.TouchUp(3, p);
    Tick();
}

GameManager& GameHarness::gm() const {
    return *GameManager::Instance();
}

GameObject* GameHarness::Find(const std::string& path) const {
    const size_t slash = path.find('/');
    struct Query {
        std::string name;
        GameObject* found = nullptr;
    } query{path.substr(0, slash)};
    // The first path segment is matched by name here, with the query passed through ctx because
    // the lambda captures nothing. Anything after the first slash is then looked up below that
    // object; a path without a slash is the whole name.
    ForEachGameObject(
        true,
        [](GameObject& go, void* ctx) {
            auto* q = static_cast<Query*>(ctx);
            if (go.name() != q->name) return false;
            q->found = &go;
            return true;
        },
        &query);
    if (!query.found || slash == std::string::npos) return query.found;
    Transform* t = query.found->transform().Find(path.substr(slash + 1));
    return t ? &t->gameObject() : nullptr;
}
