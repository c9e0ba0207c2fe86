#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/platform/sdl/SdlWindowTarget.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/ScreenRuntime.h"
#include "game/automation/AutoPlayPlatform.h"
#include "game/services/desktop/DesktopServices.h"

class GameManager;
class FakeAdsSdk;

// The real game, headless: the loader, then the main scene as the executable opens them, with the UI
// taking injected touches. Optionally the autoplay bot drives the finger. Frames are fixed steps.
class GameHarness {
public:
    struct Options {
        int width = 1080;
        int height = 1920;
        float dpi = 440;
        uint32_t seed = 1;
        bool autoplay = false;
        std::string dataFolder;  // empty: a fresh temporary folder
        bool draw = false;       // real pixels with SDL's software renderer, for Save()
        // With draw: one of SDL's renderers by name in a hidden window instead ("opengles2", a phone's
        // GPU path; needs a display).
        std::string renderer;
        // The desktop stand-ins of the outside SDKs, as the executable runs them (else: nobody signs in,
        // no ad is ever ready).
        std::optional<DesktopServices::Options> services;
        InputDriver* driver = nullptr;  // another finger than the bot's (the script driver); outlives this
        bool ads = false;               // a fake ad SDK whose ads are ready and watched to the end at once
        engine::SystemLanguage language = engine::SystemLanguage::English;  // what a first start sees
    };

    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();

    // Opens the boot scene and ticks frames of 1/60 s until the main scene has started.
    void Boot();
    // Only asks for the boot scene, as the executable does before its first frame.
    void Open();
    void Tick(float dt = 1.f / 60.f);
    void Run(float seconds, float dt = 1.f / 60.f);
    // Ticks until pred holds or the time runs out; true when it held.
    template <class Pred>
    bool RunUntil(Pred pred, float maxSeconds, float dt = 1.f / 60.f) {
        for (int i = 0; i < static_cast<int>(maxSeconds / dt); ++i) {
            if (pred()) return true;
            Tick(dt);
        }
        return pred();
    }

    // A player's tap on the centre of a UI element: a glance at the screen (kGlance seconds of frames),
    // then down, a frame, up. TapNow leaves out the glance (double taps, taps on a screen just opened).
    static constexpr float kGlance = 0.3f;
    void Tap(engine::GameObject* element);
    void TapNow(engine::GameObject* element);
    engine::Vector2 ScreenPoint(engine::GameObject* element) const;

    GameManager& gm() const;
    engine::GameObject* Find(const std::string& path) const;  // "UI_Revive/Panel/Free" from the scene's roots
    std::string dataPath() const { return platform.persistentDataPath(); }
    // The last frame as a PNG (with Options::draw); false when there is none.
    bool Save(const std::string& file);
    // The last frame (with Options::draw).
    std::optional<engine::PixelImage> Frame() const;
    // The device drawing it (with Options::draw), else null.
    engine::SdlRenderDevice* device() const;

    Options options;
    std::unique_ptr<engine::SdlOffscreenTarget> target;  // before the engine: it outlives every texture
    std::unique_ptr<engine::SdlWindowTarget> window;     // with Options::renderer, instead of target
    std::unique_ptr<FakeAdsSdk> fakeAds;                 // with Options::ads
    engine::HeadlessPlatform platform;
    std::unique_ptr<AutoPlayPlatform> autoplay;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::ScreenRuntime> screen;
    std::unique_ptr<DesktopServices> services;
};
