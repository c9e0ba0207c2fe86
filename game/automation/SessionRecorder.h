#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/InputState.h"
#include "game/automation/ForwardingPlatform.h"
#include "game/automation/SessionFormat.h"

class ServiceQueue;

namespace engine {
class PixelImage;
}

// Records a session as it is played (SessionFormat): wrapped around the platform the engine polls (the
// real one, or a driver's around it), it sees every event delivered to the input state in each poll,
// the app's notices, wheel turns, the app going out of sight and back and the screen; it keeps the log
// lines of the game, the stand-ins' answers (through their ServiceQueue) and the game's calls of the
// device (share, open an address, vibrate), and writes checks when asked. Each frame's line is flushed
// as soon as the frame begins, so a crash keeps every frame before it.
//
// The UTC clock it hands the game stands still within a frame and advances by each frame's step, as
// the wrapped platform's does when it follows the ticks; when the wrapped clock (a real one) is more than
// a quarter of a second away, the recording notes the jump and the game gets the wrapped clock's time.
//
// Make it before the engine (the data folder is read as the session's start in Start, before the
// engine reads its preferences) and Finish it after the engine is gone; the wrapped platform must
// outlive it.
class SessionRecorder : public ForwardingPlatform, private engine::InputState::Observer {
public:
    explicit SessionRecorder(engine::Platform& inner);
    ~SessionRecorder() override;
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Opens `file` and writes the header: `header` as the app fills it (game, seed, options, renderer,
    // driver) completed with the platform's clock, screen, language and network and the data folder's
    // files. The recording stops growing at maxBytes. False, with the reason, when the file cannot be
    // made; the platform then records nothing.
    bool Start(const std::string& file, std::uint64_t maxBytes, session::Header header, std::string& error);
    bool recording() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }

    // The stand-ins' answers, from now on.
    void Attach(ServiceQueue& queue);
    // A check of what the frame just run shows: "record" (JSON), "text" (label, text) or "pixels" (hash).
    void Check(const std::string& kind, const std::string& name, const std::string& value);
    // After each drawn frame: every checkEvery frames a check of the record, and of the pixels when there
    // are any (readPixels may be empty, or answer nothing).
    void AfterFrame(const std::function<std::optional<engine::PixelImage>()>& readPixels);
    void setCheckEvery(int frames) { checkEvery_ = frames; }
    // The app's loop asks the game to quit (its frame limit) after the frame just run.
    void LoopQuit();
    // Writes the end line: the frames, a hash of the data folder's dat.bin now and the last frame's pixel
    // hash ("-" when nothing was drawn), and closes the file.
    void Finish(const std::string& pixelsHash);

    std::uint64_t frames() const { return frames_; }

    void Poll(float realDt, engine::InputState& input, engine::PlatformNotices& notices) override;
    int64_t utcNowTicks() const override { return clock_; }
    void OpenURL(std::string_view url) override;
    engine::ShareOutcome Share(const engine::ShareRequest& request) override;
    void Vibrate(int milliseconds) override;
    bool suspended() const override { return suspended_; }

    // A quarter of a second: the most the clock handed out may lag or lead a real one.
    static constexpr std::int64_t kClockSlack = 2'500'000;

private:
    void OnInput(const engine::InputEvent& e) override;
    void OnLog(char level, std::string_view text);
    session::Screen CurrentScreen() const;
    // Each piece goes out at once (a frame has a line or a few): whatever the game has shown of a
    // frame is in the file if the process dies right after.
    void Write(const std::string& line);
    void WriteLine(session::Line line);
    // A device call of the game's (share, link, vibration) and what it was.
    void WriteOutside(std::string what, std::string value);

    std::FILE* file_ = nullptr;
    std::string path_;
    std::uint64_t maxBytes_ = 0, written_ = 0;
    bool full_ = false, failed_ = false, failureLogged_ = false;
    int sink_ = 0;
    std::thread::id mainThread_;
    std::string dataPath_;

    std::int64_t clock_ = 0;
    bool suspended_ = false;
    session::Screen screen_;
    std::optional<float> lastDt_;
    std::uint64_t frames_ = 0;
    int checkEvery_ = 600;
    std::vector<session::Event> events_;
};
