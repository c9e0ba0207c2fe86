#include "AppRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "AssetSearch.h"
#include "DataFolder.h"
#include "Scenes.h"
#include "ScriptSession.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameStats.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/platform/sdl/SdlImageIO.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/platform/sdl/SdlPaths.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/platform/sdl/SdlSvgRasterizer.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextCache.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/ScreenRuntime.h"
#include "game/automation/AutoPlayPlatform.h"
#include "game/scenes/MainScene.h"
#include "game/services/desktop/DesktopServices.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebMainLoop.h"
#include "engine/platform/web/WebStorage.h"
#endif

using namespace engine;

namespace {
using Clock = std::chrono::steady_clock;

// Taken while the program loads, before main: boot times count from here.
const Clock::time_point kProcessStart = Clock::now();

// Exit status for a command line the game cannot follow (as for an unknown option).
constexpr int kBadCommandLine = 2;

// False, with a message, when the game could not keep anything in its data folder.
bool DataFolderUsable(const std::string& folder) {
    std::string why;
    if (DataFolder::Usable(folder, why)) return true;
    std::fprintf(stderr, "skorbit: the data folder %s cannot be used (%s); name another with --data-dir\n",
                 folder.c_str(), why.c_str());
    return false;
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Frames of a run, the same loop for the window and for headless runs.
class Loop {
public:
    Loop(const AppOptions& o, Platform& platform) : options_(o), engine_(platform), screen_(engine_) {}

    Engine& engine() { return engine_; }
    ScreenRuntime& screen() { return screen_; }
    // Called after each frame is drawn, before it is presented: (last frame, quitting).
    std::function<void(bool, bool)> afterFrame;

    // Returns false when the screenshot could not be saved.
    const FrameStats& stats() const { return stats_; }
    // The frames' two parts: the tick (which draws) and the present (which waits for the window system).
    const FrameStats& tickStats() const { return tick_; }
    const FrameStats& presentStats() const { return present_; }

    // atLimit runs when the frame limit is reached, before the quit that follows it.
    template <class Present, class Capture, class AtLimit>
    bool Run(Present present, Capture capture, bool pace, AtLimit atLimit) {
        while (Frame(present, capture, pace)) {
        }
        return Finish(atLimit);
    }

    // One frame; false once the game has quit or run its frames (then Finish).
    template <class Present, class Capture>
    bool Frame(Present present, Capture capture, bool pace) {
        if (engine_.quitRequested() || (options_.frames >= 0 && frame_ >= options_.frames)) return false;
        float dt = options_.fixedDt;
        const auto now = Clock::now();
        if (frame_ == 0) last_ = now;
        if (dt <= 0) dt = std::min(0.1f, std::chrono::duration<float>(now - last_).count());
        last_ = now;
        engine_.Tick(frame_ == 0 && options_.fixedDt <= 0 ? 1.f / 60 : dt);
        const auto ticked = Clock::now();
        ++frame_;
        const bool lastFrame = engine_.quitRequested() || frame_ == options_.frames;
        if (lastFrame && !options_.screenshot.empty()) saved_ = capture();
        if (afterFrame) afterFrame(lastFrame, engine_.quitRequested());
        if (engine_.platform().suspended() && options_.fixedDt <= 0) {
            // Minimised: nothing ran and nothing is drawn; look for the way back a few times a second.
            // (A browser calls no frames at all while its page is hidden, and its frames never wait.)
#ifndef __EMSCRIPTEN__
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
#endif
            return true;
        }
        const auto presenting = Clock::now();
        present();
        const auto presented = Clock::now();
        // The screenshot's saving is not the frame's work.
        stats_.Add(Ms(ticked - now) + Ms(presented - presenting));
        tick_.Add(Ms(ticked - now));
        present_.Add(Ms(presented - presenting));
        NoteSceneShown(presented);
        if (pace && options_.fixedDt <= 0) {
            // Without vsync (the software renderer) keep to about 60 frames a second.
            const auto spent = Clock::now() - now;
            const auto budget = std::chrono::microseconds(16'600);
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
        return true;
    }

    // After the last frame; returns false when the screenshot could not be saved.
    template <class AtLimit>
    bool Finish(AtLimit atLimit) {
        if (!engine_.quitRequested()) {
            atLimit();
            // The frame limit ends the app the way a quit does, so the record is saved on the way out.
            // A quit held for an answer (the cloud save) gets a few seconds of frames to go through.
            engine_.RequestQuit();
            engine_.ProcessPendingQuit();
            for (int i = 0; i < 300 && !engine_.quitRequested(); ++i) engine_.Tick(1.f / 60);
        }
        if (!saved_) Debug::LogError("[app] the screenshot was not saved: " + options_.screenshot);
        return saved_;
    }

private:
    // One line when a scene first shows, with the time since the program started: the boot's measure.
    void NoteSceneShown(Clock::time_point shown) {
        const std::string& name = SceneManager::GetActiveScene().name();
        if (name == shownScene_) return;
        shownScene_ = name;
        Debug::Log("[app] " + name + ": first frame " +
                   std::to_string(std::lround(Ms(shown - kProcessStart))) + " ms after start");
    }

    const AppOptions& options_;
    Engine engine_;
    ScreenRuntime screen_;
    FrameStats stats_, tick_, present_;
    std::string shownScene_;
    Clock::time_point last_;
    int frame_ = 0;
    bool saved_ = options_.screenshot.empty();
};

// The --stats line; the log gets its two parts too (a slow window system shows in the present).
std::string StatsLine(const Loop& loop) {
    Debug::Log("[app] tick and draw " + loop.tickStats().Format());
    Debug::Log("[app] present " + loop.presentStats().Format());
    return loop.stats().Format();
}

bool SaveScreenshot(const std::optional<PixelImage>& img, const std::string& file) {
    if (!img) return false;
    if (!SdlImageIO::SavePng(*img, file)) return false;
    Debug::Log("[app] screenshot " + file + " (" + std::to_string(img->width()) + "x" +
               std::to_string(img->height()) + ")");
    return true;
}

// False, with a message listing the scenes, when the asked-for scene does not exist.
bool Start(const std::string& scene) {
    const std::string first = RegisterScenes();
    // The game's pictures and sounds are made on worker threads while the boot scene runs.
    if (scene.empty() || scene == MainScene::kName) MainScene::Preload();
    if (scene.empty()) {
        SceneManager::LoadScene(first);
        return true;
    }
    std::string names;
    for (int i = 0; i < SceneManager::sceneCountInBuildSettings(); ++i) {
        const std::string name = SceneManager::GetSceneNameByBuildIndex(i);
        if (name == scene) {
            SceneManager::LoadScene(scene);
            return true;
        }
        names += (names.empty() ? "" : ", ") + name;
    }
    std::fprintf(stderr, "skorbit: there is no scene named '%s'; the scenes are: %s\n", scene.c_str(),
                 names.c_str());
    return false;
}

// The outside SDKs' desktop stand-ins, as the command line sets them up.
DesktopServices::Options ServicesFor(const AppOptions& o) {
    DesktopServices::Options s;
    s.ads = DesktopAdsSdk::ParseMode(o.ads).value_or(DesktopAdsSdk::Mode::Fill);
    s.store = DesktopStoreSdk::ParseMode(o.store).value_or(DesktopStoreSdk::Mode::Ok);
    if (o.account == "none")
        s.account.reset();
    else
        s.account = o.account;
    s.seed = o.seed.value_or(1);
    return s;
}

// With --autoplay the bot's finger goes in through a platform wrapped around the real one.
struct Autoplay {
    std::unique_ptr<AutoPlayPlatform> platform;
    std::string summary;

    Platform& Wrap(const AppOptions& o, Platform& real) {
        if (!o.autoplay) return real;
        platform = std::make_unique<AutoPlayPlatform>(real);
        return *platform;
    }
    // Read while the scene still exists; the first call counts: at the frame limit, before the frames a
    // held quit may still run.
    void Collect() {
        if (platform && summary.empty()) summary = AutoPlayer::Format(platform->bot().Collect());
    }
    // The very last line of the output, after everything the shutdown logs.
    void Print() const {
        if (summary.empty()) return;
        std::fflush(stderr);
        std::printf("%s\n", summary.c_str());
        std::fflush(stdout);
    }
};

// On stdout after everything the shutdown logs (and before the autoplay line, which stays last).
void PrintStats(const std::string& line) {
    if (line.empty()) return;
    std::fflush(stderr);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Resources that hold textures go before the device does (and work still under way for them ends).
void ReleaseGraphics() {
    SpriteAtlas::ClearCache();
    SoundLibrary::ClearCache();
    Graphics::textCache().Clear();
}

int RunHeadless(const AppOptions& o) {
    HeadlessPlatform platform;
    platform.setScreen(o.width, o.height, 160);
    if (o.safeTop || o.safeBottom)
        platform.setSafeArea({0, static_cast<float>(o.safeBottom), static_cast<float>(o.width),
                              static_cast<float>(o.height - o.safeTop - o.safeBottom)});
    if (!o.dataDir.empty()) platform.setDataFolder(o.dataDir);
    if (o.language) platform.setSystemLanguage(*o.language);
    if (o.offline) platform.setInternetReachability(NetworkReachability::NotReachable);
    platform.setUtcNow(o.clockStart);
    platform.clockFollowsTicks = true;
    platform.setAppVersion(SKORBIT_VERSION);
    // A screenshot needs real pixels: draw with the software renderer into memory.
    ScriptSession script;
    if (!o.script.empty() && !script.Load(o.script, o.width, o.height)) return 1;
    std::unique_ptr<SdlOffscreenTarget> target;
    if (!o.screenshot.empty() || script.wantsShots()) {
        target = std::make_unique<SdlOffscreenTarget>(o.width, o.height);
        if (!target->ok()) return 1;
    }
    bool ok = true;
    std::string statsLine;
    Autoplay bot;
    {
        Loop loop(o, script.Wrap(bot.Wrap(o, platform)));
        script.Attach(loop.screen().ui());
        loop.afterFrame = [&](bool last, bool quitting) {
            script.AfterFrame(last, quitting, [&] { return target->ReadPixels(); });
        };
        DesktopServices services(loop.engine(), ServicesFor(o));
        if (o.seed) Random::InitState(*o.seed);
        if (!Start(o.scene)) return kBadCommandLine;
        ok = loop.Run([] {}, [&] { return SaveScreenshot(target->ReadPixels(), o.screenshot); }, false,
                      [&] { bot.Collect(); });
        bot.Collect();
        if (o.stats) statsLine = StatsLine(loop);
    }
    ReleaseGraphics();
    PrintStats(statsLine);
    bot.Print();
    return ok && script.exitStatus() == 0 ? 0 : 1;
}

int RunWindowed(const AppOptions& o) {
    SdlPlatformOptions po;
    po.width = o.width;
    po.height = o.height;
    po.fullscreen = o.fullscreen;
    po.safeTop = o.safeTop;
    po.safeBottom = o.safeBottom;
    po.dataDir = o.dataDir;
    po.language = o.language;
    po.offline = o.offline;
#ifdef __EMSCRIPTEN__
    // In a browser the engine draws every pixel itself (the desktop's software path, pixel for pixel),
    // and the data folder lives in IndexedDB, stored after every save.
    po.forceSoftware = true;
    WebStorage::Install();
#endif
    ScriptSession script;
    if (!o.script.empty() && !script.Load(o.script, o.width, o.height)) return 1;
    // Making the window and its renderer takes a while (a GL context): the game's pictures, for a window
    // of the size asked, start rasterising first. The renderer's largest texture is not known yet;
    // every renderer we ship to takes 4096.
    if (!o.fullscreen && (o.scene.empty() || o.scene == MainScene::kName))
        MainScene::Preload({Graphics::DisplayScaleFor(o.width), 4096, std::make_shared<SdlSvgRasterizer>()});
    SdlPlatform platform(po);
    if (!platform.ok()) return 1;
    if (o.dataDir.empty() && !DataFolderUsable(platform.persistentDataPath())) return kBadCommandLine;
    std::optional<SdlAudioBackend> audio;  // outlives the engine, whose sources play on it
    bool ok = true;
    std::string statsLine;
    Autoplay bot;
    {
        Loop loop(o, script.Wrap(bot.Wrap(o, platform)));
        script.Attach(loop.screen().ui());
        loop.afterFrame = [&](bool last, bool quitting) {
            script.AfterFrame(last, quitting, [&] { return platform.device().ReadPixels(); });
        };
        DesktopServices services(loop.engine(), ServicesFor(o));
        if (o.seed) Random::InitState(*o.seed);
        if (!Start(o.scene)) return kBadCommandLine;
        // Opened once the preloading has started: the device takes a while to answer.
        audio.emplace();
        if (audio->ok()) Audio::SetBackend(&*audio);
#ifdef __EMSCRIPTEN__
        // The browser calls each frame when it is ready to show one; this never returns, so everything
        // above stays where it is, and the end of the game runs from the last frame.
        WebMainLoop::Run(
            [&] {
                return loop.Frame(
                    [&] { platform.Present(); },
                    [&] { return SaveScreenshot(platform.device().ReadPixels(), o.screenshot); }, false);
            },
            [&] {
                ok = loop.Finish([&] { bot.Collect(); });
                bot.Collect();
                PrintStats(o.stats ? StatsLine(loop) : std::string());
                bot.Print();
                return ok && script.exitStatus() == 0 ? 0 : 1;
            });
#endif
        ok = loop.Run([&] { platform.Present(); },
                      [&] { return SaveScreenshot(platform.device().ReadPixels(), o.screenshot); },
                      platform.device().software(),  // vsync paces the hardware renderer
                      [&] { bot.Collect(); });
        bot.Collect();
        if (o.stats) statsLine = StatsLine(loop);
    }
    Audio::SetBackend(nullptr);
    ReleaseGraphics();
    PrintStats(statsLine);
    bot.Print();
    return ok && script.exitStatus() == 0 ? 0 : 1;
}
}  // namespace

int RunApp(const AppOptions& options) {
    AppOptions o = options;
    // A script run headless goes as fast as it can, deterministically: a 60th of a second per frame.
    if (!o.script.empty() && o.headless && o.fixedDt <= 0) o.fixedDt = 1.f / 60;
    const AssetSearch assets = AssetSearch::Run(o.assets, SdlPaths::BasePath());
    if (!assets.found) {
        std::fprintf(stderr, "skorbit: %s\n", assets.Missing().c_str());
        return kBadCommandLine;
    }
    if (!o.dataDir.empty() && !DataFolderUsable(o.dataDir)) return kBadCommandLine;
    Resources::SetRoot(assets.found->string());
    Debug::Log("[app] assets from " + assets.found->string());
    return o.headless ? RunHeadless(o) : RunWindowed(o);
}
