#include "AppRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "AppSetup.h"
#include "AssetSearch.h"
#include "CheckedDrawing.h"
#include "DataFolder.h"
#include "ReplayRunner.h"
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
#include "game/automation/SessionChecks.h"
#include "game/automation/SessionFolder.h"
#include "game/automation/SessionRecorder.h"
#include "game/scenes/MainScene.h"
#include "game/services/desktop/DesktopServices.h"
#if defined(__ANDROID__)
#include "engine/platform/android/AndroidPlatform.h"
#include "game/services/android/AndroidServices.h"
#endif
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
        // Real steps to the microsecond: a recording writes each one, and shorter.
        if (dt <= 0)
            dt = static_cast<float>(
                std::round(std::min(0.1, std::chrono::duration<double>(now - last_).count()) * 1e6) / 1e6);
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

// The outside SDKs' desktop stand-ins, as the command line sets them up.
DesktopServices::Options ServicesFor(const AppOptions& o) {
    return AppSetup::Services(o.ads, o.store, o.account, o.seed.value_or(1));
}

#ifdef __EMSCRIPTEN__
// A browser keeps its data folder in IndexedDB, stored again at every save, and no player can take a
// file from the page: sessions are recorded there only when --record asks.
constexpr bool kKeepsSessions = false;
#else
constexpr bool kKeepsSessions = true;
#endif

// Every session is recorded (SessionRecorder): into --record FILE, or else into the data folder's kept
// sessions, so a player can attach the last one to a bug report. A headless run without a data folder of
// its own keeps none (its folder goes when it ends).
class Recording {
public:
    // The platform the engine should use, recording around `inner`. False, with the reason on stderr,
    // only when --record's file cannot be written.
    bool Begin(const AppOptions& o, Platform& inner, const std::string& renderer, const std::string& drawn) {
        if (o.record.empty() && ((o.headless && o.dataDir.empty()) || !kKeepsSessions)) return true;
        recorder_ = std::make_unique<SessionRecorder>(inner);
        session::Header h;
        h.game = SKORBIT_VERSION;
        h.seed = o.seed;
        h.options = {{"ads", o.ads}, {"store", o.store}, {"account", o.account}, {"scene", o.scene}};
        h.renderer = renderer;
        h.drawn = drawn;
        h.driver = o.autoplay         ? "autoplay"
                   : o.script.empty() ? "person"
                                      : "script " + std::filesystem::path(o.script).filename().string();
        std::string file = o.record, error;
        const bool kept = file.empty();
        if (kept) file = session::RotateKeptSessions(inner.persistentDataPath(), error);
        if (!file.empty() &&
            recorder_->Start(file, kept ? session::kMaxKeptBytes : session::kMaxFileBytes, h, error)) {
            recorder_->setCheckEvery(o.checkEvery);
            if (kept) Debug::Log("[session] this session is kept in " + file);
            return true;
        }
        recorder_.reset();
        if (!kept) {
            std::fprintf(stderr, "skorbit: --record: %s\n", error.c_str());
            return false;
        }
        Debug::LogWarning("[session] this session cannot be kept: " + error);
        return true;
    }
    Platform& Wrap(Platform& inner) { return recorder_ ? static_cast<Platform&>(*recorder_) : inner; }
    SessionRecorder* recorder() { return recorder_.get(); }
    void Attach(DesktopServices& services, ScriptSession& script) {
        if (!recorder_) return;
        recorder_->Attach(services.queue());
        script.SetCheck([r = recorder_.get()](const std::string& kind, const std::string& name,
                                              const std::string& value) { r->Check(kind, name, value); });
    }
    void AfterFrame(const std::function<std::optional<PixelImage>()>& readPixels) {
        if (recorder_) recorder_->AfterFrame(readPixels);
    }
    void LoopQuit() {
        if (recorder_) recorder_->LoopQuit();
    }
    void Check(const std::string& kind, const std::string& name, const std::string& value) {
        if (recorder_) recorder_->Check(kind, name, value);
    }
    std::uint64_t frames() const { return recorder_ ? recorder_->frames() : 0; }
    // After the engine is gone.
    void Finish() {
        if (recorder_) recorder_->Finish(lastPixels_);
    }
    // The last frame, before the engine goes (nothing when its pixels are not ours to compare).
    void NoteLastFrame(const std::optional<PixelImage>& image) {
        if (image) lastPixels_ = session::PixelsHash(*image);
    }

private:
    std::unique_ptr<SessionRecorder> recorder_;
    std::string lastPixels_;
};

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
    Recording recording;
    // A recording made to be replayed draws only the frames whose pixels it checks (CheckedDrawing).
    const bool checked = target && !o.record.empty();
    std::unique_ptr<CheckedDrawing> drawing;
    Platform& driven = script.Wrap(bot.Wrap(o, platform));
    if (!recording.Begin(o, driven, target ? "software" : "none", checked ? "checked" : "every"))
        return kBadCommandLine;
    {
        Loop loop(o, recording.Wrap(driven));
        script.Attach(loop.screen().ui());
        if (checked) drawing = std::make_unique<CheckedDrawing>(*target, loop.screen().render());
        std::function<std::optional<PixelImage>()> pixels;
        if (target)
            pixels = [&] { return drawing ? drawing->Read(recording.frames()) : target->ReadPixels(); };
        loop.afterFrame = [&](bool last, bool quitting) {
            script.AfterFrame(last, quitting, pixels);
            recording.AfterFrame(pixels);
        };
        DesktopServices services(loop.engine(), ServicesFor(o));
        recording.Attach(services, script);
        if (o.seed) Random::InitState(*o.seed);
        if (!AppSetup::Start(o.scene)) return kBadCommandLine;
        const auto capture = [&] {
            const std::optional<PixelImage> image = pixels();
            // Every frame a recording reads is a check, so its replay reads (and draws) the same.
            if (image) recording.Check("pixels", "", session::PixelsHash(*image));
            return AppSetup::SaveScreenshot(image, o.screenshot);
        };
        ok = loop.Run([] {}, capture, false,
                      [&] {
                          bot.Collect();
                          recording.LoopQuit();
                      });
        bot.Collect();
        if (target) recording.NoteLastFrame(pixels());
        if (o.stats) statsLine = StatsLine(loop);
    }
    AppSetup::ReleaseGraphics();
    recording.Finish();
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
#if defined(__ANDROID__)
    // On a phone the share chooser, the vibrator, the package id and the network come from Android.
    AndroidPlatform phone(platform);
    Platform& device = phone;
#else
    Platform& device = platform;
#endif
    std::optional<SdlAudioBackend> audio;  // outlives the engine, whose sources play on it
    bool ok = true;
    std::string statsLine;
    Autoplay bot;
    Recording recording;
    const bool software = platform.device().software();
    Platform& driven = script.Wrap(bot.Wrap(o, device));
    if (!recording.Begin(o, driven, software ? "software" : "accelerated", "every")) return kBadCommandLine;
    {
        Loop loop(o, recording.Wrap(driven));
        script.Attach(loop.screen().ui());
        const std::function<std::optional<PixelImage>()> pixels = [&] {
            return platform.device().ReadPixels();
        };
        loop.afterFrame = [&](bool last, bool quitting) {
            script.AfterFrame(last, quitting, pixels);
            // The hardware renderer's pixels are its own: only the software renderer's are checked.
            if (software) recording.AfterFrame(pixels);
        };
#if defined(__ANDROID__)
        AndroidServices services(loop.engine());
#else
        DesktopServices services(loop.engine(), ServicesFor(o));
        recording.Attach(services, script);
#endif
        if (o.seed) Random::InitState(*o.seed);
        if (!AppSetup::Start(o.scene)) return kBadCommandLine;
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
                    [&] { return AppSetup::SaveScreenshot(platform.device().ReadPixels(), o.screenshot); },
                    false);
            },
            [&] {
                ok = loop.Finish([&] {
                    bot.Collect();
                    recording.LoopQuit();
                });
                bot.Collect();
                if (software) recording.NoteLastFrame(platform.device().ReadPixels());
                recording.Finish();
                PrintStats(o.stats ? StatsLine(loop) : std::string());
                bot.Print();
                return ok && script.exitStatus() == 0 ? 0 : 1;
            });
#endif
        ok = loop.Run([&] { platform.Present(); },
                      [&] { return AppSetup::SaveScreenshot(platform.device().ReadPixels(), o.screenshot); },
                      software,  // vsync paces the hardware renderer
                      [&] {
                          bot.Collect();
                          recording.LoopQuit();
                      });
        bot.Collect();
        if (software) recording.NoteLastFrame(platform.device().ReadPixels());
        if (o.stats) statsLine = StatsLine(loop);
    }
    Audio::SetBackend(nullptr);
    AppSetup::ReleaseGraphics();
    recording.Finish();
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
    if (!o.replay.empty()) return RunReplay(o);
    return o.headless ? RunHeadless(o) : RunWindowed(o);
}
