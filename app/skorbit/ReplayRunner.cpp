/*
 * Loads a recording, rebuilds its data folder and runs the game on a SessionPlayer wrapped around
 * a headless or a windowed platform. Both kinds go through Play, which starts the scene and then
 * steps, ticks and checks frame after frame until the player fails, is closed or has no more to
 * give. RunReplay then hashes the saved record and the last pixels, lets the player compare them,
 * and turns the player's state into one result line and an exit code.
 */
#include "ReplayRunner.h"

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

#include "AppSetup.h"
#include "CheckedDrawing.h"
#include "engine/audio/Audio.h"
#include "engine/core/Debug.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Random.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/platform/sdl/SdlSvgRasterizer.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/ScreenRuntime.h"
#include "game/automation/SessionChecks.h"
#include "game/automation/SessionFolder.h"
#include "game/automation/SessionPlayer.h"
#include "game/scenes/MainScene.h"
#include "game/services/desktop/CloudStore.h"
#include "game/services/desktop/DesktopServices.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Also the code for a window closed early and for a screenshot that could not be saved.
constexpr int kDiffers = 1;
constexpr int kUnreadable = 2;

// The reason goes to stderr with the file's name and to stdout as the replay's result line. It
// returns the exit code so that a caller can refuse and leave in one statement.
int Refuse(const std::string& file, const std::string& why) {
    std::fprintf(stderr, "skorbit: %s: %s\n", file.c_str(), why.c_str());
    std::fflush(stderr);
    std::printf("replay: %s\n", why.c_str());
    std::fflush(stdout);
    return kUnreadable;
}

// The fallback is for an absent option only; one that is present but empty comes back empty.
std::string Option(const session::Header& h, const char* name, const char* fallback) {
    const std::string* v = h.option(name);
    return v ? *v : fallback;
}

// The replay's data folder: --data-dir (which must be empty, so nothing of another session mixes in) or
// a fresh one that goes when the replay ends.
struct Folder {
    std::string path;
    // Set only once mkdtemp has made the folder, so the destructor does not delete a folder the
    // player named.
    bool own = false;
    ~Folder() {
        std::error_code ec;
        if (own && !path.empty()) fs::remove_all(path, ec);
    }
    bool Make(const std::string& asked, std::string& error) {
        std::error_code ec;
        if (!asked.empty()) {
            // A path that does not exist yet passes; a regular file, or a folder with even one
            // entry, is refused.
            if (fs::exists(asked, ec) && (!fs::is_directory(asked, ec) || !fs::is_empty(asked, ec))) {
                error = "--data-dir " + asked +
                        " is not an empty folder (a replay starts from the recording's files alone)";
                return false;
            }
            path = asked;
            return true;
        }
        // mkdtemp replaces the six X's in this string itself, so afterwards it holds the real
        // folder's path.
        std::string pattern = (fs::temp_directory_path(ec) / "skorbit-replay-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            error = "cannot make a folder to replay in";
            return false;
        }
        path = pattern;
        own = true;
        return true;
    }
};

// A record that is missing, unreadable or over the size limit gives the word "none" instead of
// stopping the replay.
std::string RecordHash(const std::string& folder) {
    const FileBytes::Result r = FileBytes::Read(folder + "/dat.bin", session::kMaxDataFileBytes);
    if (!r.ok()) return "none";
    return session::Hash(std::string_view(reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size()));
}

// Whether this replay's frames can be compared with the recording's pixel for pixel: both drawn by the
// software renderer on the same CPU (an older recording names no CPU).
bool SamePixels(const session::Header& h) {
    return h.renderer == "software" && (h.cpu.empty() || h.cpu == session::ThisCpu());
}

struct Outcome {
    std::string pixels;  // the last frame's hash, empty when nothing was drawn
    bool screenshotSaved = true;
};

// The frames, the same for the window and headless. present shows a frame (nothing headless); pace waits
// for the frame's real time (a window's replay plays at the recorded speed). `checked`: the recording
// drew only the frames it checked, so this replay draws those into that target (CheckedDrawing);
// otherwise every frame is drawn and `pixels` reads them.
template <class Present>
Outcome Play(const AppOptions& o, const session::Session& s, SessionPlayer& player,
             DesktopServices::Options services, std::function<std::optional<PixelImage>()> pixels,
             Present present, bool pace, SdlOffscreenTarget* checked) {
    Outcome out;
    Engine engine(player);
    ScreenRuntime screen(engine);
    // Declared after the engine and the screen so that it is destroyed before them: it keeps a
    // reference to the screen's render system.
    std::unique_ptr<CheckedDrawing> drawing;
    if (checked) {
        drawing = std::make_unique<CheckedDrawing>(*checked, screen.render());
        // This replaces the reader passed in. Passing the player's frame number lets a check and
        // the final read of the same frame share one drawing.
        pixels = [&] { return drawing->Read(player.frame()); };
    }
    DesktopServices stand_ins(engine, services);
    player.Attach(stand_ins.queue());
    // The generator is seeded before the first scene loads, so random numbers drawn while it
    // starts repeat as well. Without a recorded seed it is left as it is.
    if (s.header.seed) Random::InitState(*s.header.seed);
    // A failed start is put on the player, because RunReplay takes its result from there and not
    // from the Outcome.
    if (!AppSetup::Start(Option(s.header, "scene", ""))) {
        player.Fail("the recording starts in a scene this game does not have");
        return out;
    }
    const auto loopQuit = [&] {
        engine.RequestQuit();
        engine.ProcessPendingQuit();
    };
    // One call before the first step, with an empty pixel reader because no frame has been ticked
    // yet.
    player.AfterFrame({}, loopQuit);
    using Clock = std::chrono::steady_clock;
    auto due = Clock::now();
    float dt = 0;
    while (!player.failed() && !player.closed()) {
        // Quitting early is a difference: with 100 recorded frames, a quit seen at frame 90 fails
        // here, while one seen at frame 100 goes on to Step.
        if (engine.quitRequested() && player.frame() < s.frames) {
            player.Fail("the game quit here; the recording goes on to frame " + std::to_string(s.frames));
            break;
        }
        // Step fills in the dt that the tick and the pacing below use.
        if (!player.Step(dt)) break;
        engine.Tick(dt);
        if (!player.suspended()) present();
        if (!player.AfterFrame(pixels, loopQuit)) break;
        if (pace) {
            // The deadline moves on from the previous deadline, not from now, so a slow frame is
            // caught up. With a dt of 0.02, frames are due at 20, 40 and 60 ms; if the second ends
            // at 50 ms it does not wait, and the third still waits for 60. A suspended step counts
            // as 0.05 s.
            due += std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(player.suspended() ? 0.05 : dt));
            if (due > Clock::now()) std::this_thread::sleep_for(due - Clock::now());
        }
    }
    // This runs after a failed or closed loop too, so a screenshot shows the last frame reached
    // even when the replay differs.
    if (pixels) {
        const std::optional<PixelImage> image = pixels();
        if (image) out.pixels = session::PixelsHash(*image);
        if (!o.screenshot.empty()) out.screenshotSaved = AppSetup::SaveScreenshot(image, o.screenshot);
    }
    return out;
}

}  // namespace

int RunReplay(const AppOptions& o) {
    std::string text, error;
    if (FileBytes::ReadText(o.replay, session::kMaxFileBytes, text, error) != FileBytes::Status::Read)
        return Refuse(o.replay, "cannot read the recording: " + error);
    session::ParseResult parsed = session::Parse(text);
    text = {};
    if (!parsed.ok())
        return Refuse(o.replay, "line " + std::to_string(parsed.errorLine) + ": " + parsed.error);
    const session::Session& s = parsed.session;
    if (s.header.game != SKORBIT_VERSION && !o.force)
        return Refuse(o.replay, "the recording was made by version " + s.header.game +
                                    " of the game; this is " + SKORBIT_VERSION +
                                    " (--force replays it anyway)");
    const std::string ads = Option(s.header, "ads", "fill"), store = Option(s.header, "store", "ok"),
                      account = Option(s.header, "account", "local");
    // These words are checked before Services sees them, since it would replace an unknown one
    // with a default and the replay would run under other settings.
    if (!DesktopAdsSdk::ParseMode(ads))
        return Refuse(o.replay, "the recording's ads option \"" + ads + "\" is unknown");
    if (!DesktopStoreSdk::ParseMode(store))
        return Refuse(o.replay, "the recording's store option \"" + store + "\" is unknown");
    if (account != "none" && !CloudStore::ValidName(account))
        return Refuse(o.replay, "the recording's account \"" + account + "\" is not an account name");
    const DesktopServices::Options services =
        AppSetup::Services(ads, store, account, s.header.seed.value_or(1));

    // Declared ahead of the platforms and the player, so a temporary folder is deleted after they
    // are gone, on the early returns as well.
    Folder folder;
    if (!folder.Make(o.dataDir, error) || !session::RestoreDataFolder(folder.path, s.header.files, error))
        return Refuse(o.replay, error);
    const int w = s.header.screen.width, h = s.header.screen.height;
    // Headless frames are drawn only if the recording came from the software renderer or a
    // screenshot is wanted; otherwise the pixel reader stays empty and the result shows "-".
    const bool draw = s.header.renderer == "software" || !o.screenshot.empty();

    Outcome outcome;
    std::unique_ptr<SessionPlayer> player;
    std::unique_ptr<HeadlessPlatform> headless;
    std::unique_ptr<SdlOffscreenTarget> target;
    std::unique_ptr<SdlPlatform> window;
    std::optional<SdlAudioBackend> audio;
    if (o.headless) {
        headless = std::make_unique<HeadlessPlatform>();
        headless->setScreen(w, h, s.header.screen.dpi);
        headless->setDataFolder(folder.path);
        headless->setAppVersion(SKORBIT_VERSION);
        if (draw) {
            target = std::make_unique<SdlOffscreenTarget>(w, h);
            if (!target->ok()) return Refuse(o.replay, "cannot draw the frames");
        }
        player = std::make_unique<SessionPlayer>(*headless, s);
        // A target may exist just for the screenshot, so having one is not enough to compare
        // pixels.
        player->setComparePixels(SamePixels(s.header) && target);
        std::function<std::optional<PixelImage>()> pixels;
        if (target) pixels = [&] { return target->ReadPixels(); };
        outcome = Play(
            o, s, *player, services, pixels, [] {}, false,
            s.header.drawn == "checked" ? target.get() : nullptr);
    } else {
        SdlPlatformOptions po;
        po.width = w;
        po.height = h;
        po.dataDir = folder.path;
        po.language = s.header.deviceLanguage;
        po.offline = s.header.offline;
        po.title = "Skorbit (replay)";
        // Making the pictures starts before the window opens, with the display scale worked out
        // from the recorded width. It is skipped when the recording names a scene.
        if (s.header.option("scene") == nullptr || s.header.option("scene")->empty())
            MainScene::Preload({Graphics::DisplayScaleFor(w), 4096, std::make_shared<SdlSvgRasterizer>()});
        window = std::make_unique<SdlPlatform>(po);
        if (!window->ok()) return Refuse(o.replay, "cannot open a window");
        player = std::make_unique<SessionPlayer>(*window, s);
        // The window's own device must be a software one too, or its pixels are not compared.
        player->setComparePixels(SamePixels(s.header) && window->device().software());
        audio.emplace();
        // Without working audio the replay goes on with no backend set here.
        if (audio->ok()) Audio::SetBackend(&*audio);
        const std::function<std::optional<PixelImage>()> pixels = [&] {
            return window->device().ReadPixels();
        };
        outcome = Play(
            o, s, *player, services, pixels, [&] { window->Present(); }, true, nullptr);
        // The backend is a local of this function, so Audio must let go of it before the function
        // returns.
        Audio::SetBackend(nullptr);
    }
    AppSetup::ReleaseGraphics();
    // Play has returned and its engine and services are destroyed, so anything they write on their
    // way out is part of the hash.
    const std::string record = RecordHash(folder.path);
    const std::string pixels = outcome.pixels.empty() ? "-" : outcome.pixels;
    // Finish may itself find a difference, so the failure is read only after it. It is skipped
    // after an earlier failure, which stays the one reported.
    if (!player->failed()) player->Finish(record, pixels);
    const std::uint64_t frames = player->frame();
    const bool closed = player->closed(), failed = player->failed();
    const std::string failure = player->failure();
    const std::uint64_t at = player->failedFrame();
    // Locals are destroyed in reverse order, which would take the platform away before the player
    // built on it. The results were copied above because of this reset.
    player.reset();

    std::fflush(stderr);
    int status = 0;
    // A failure outranks a closed window, and both outrank a missing end line.
    if (failed) {
        std::printf("replay: frame %llu: %s\n", static_cast<unsigned long long>(at), failure.c_str());
        status = kDiffers;
    } else if (closed) {
        std::printf("replay: the window was closed at frame %llu of %llu\n",
                    static_cast<unsigned long long>(frames), static_cast<unsigned long long>(s.frames));
        status = kDiffers;
    } else {
        std::printf("replay: frames=%llu record=%s pixels=%s\n", static_cast<unsigned long long>(frames),
                    record.c_str(), pixels.c_str());
        if (!s.end) {
            std::printf(
                "replay: the recording stops after frame %llu without its end line (the session crashed, "
                "was killed or reached the size limit): its end cannot be compared\n",
                static_cast<unsigned long long>(s.frames));
            status = kUnreadable;
        } else if (!outcome.screenshotSaved) {
            // Reached only when the recording is complete and everything held, so a lost
            // screenshot does not hide another result.
            status = kDiffers;
        }
    }
    std::fflush(stdout);
    return status;
}
