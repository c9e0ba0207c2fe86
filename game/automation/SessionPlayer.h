#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/InputState.h"
#include "game/automation/ForwardingPlatform.h"
#include "game/automation/SessionFormat.h"

class ServiceQueue;

namespace engine {
class PixelImage;
}

// Plays a recorded session back: wrapped around a platform (headless, or a window to watch it in), it
// delivers each recorded frame's events in the poll of that frame and hands the game the recorded
// screen, clock, language and network; the stand-ins' answers come in the frames they came in (through
// their ServiceQueue's plan) and the device's answers (a share's outcome) are the recorded ones. The
// wrapped platform's own input is drained and ignored.
//
// The app drives the frames: for each, Step gives the step to Tick with; after it, AfterFrame checks what
// the recording says of that frame (its checks, the game's log lines, the answers and device calls) and
// does what the app's loop did then (a quit at the frame limit). The first difference stops the replay:
// failure() says what, at failedFrame().
class SessionPlayer : public ForwardingPlatform {
public:
    SessionPlayer(engine::Platform& inner, const session::Session& session);
    ~SessionPlayer() override;
    SessionPlayer(const SessionPlayer&) = delete;
    SessionPlayer& operator=(const SessionPlayer&) = delete;

    void Attach(ServiceQueue& queue);
    // Whether pixel checks are compared (the recording's frames and this replay's are both drawn by the
    // software renderer, which draws the same pixels everywhere).
    void setComparePixels(bool compare) { comparePixels_ = compare; }

    // The step of the next frame; false when every frame has been played.
    bool Step(float& dt);
    // After each frame: false at the first difference. loopQuit does what the app's loop did at its
    // frame limit (ask for the quit and run it now).
    bool AfterFrame(const std::function<std::optional<engine::PixelImage>()>& readPixels,
                    const std::function<void()>& loopQuit);
    // After the engine is gone (its last lines logged): the rest of the log and the end line's record
    // and pixels hashes (pixels "-" or empty when this replay drew none). False at a difference.
    bool Finish(const std::string& recordHash, const std::string& pixelsHash);

    std::uint64_t frame() const { return frame_; }
    // The replay differs here (the first difference is kept).
    void Fail(std::string what);
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }
    std::uint64_t failedFrame() const { return failedFrame_; }
    // The player window was closed: the replay stops.
    bool closed() const { return closed_; }

    void Poll(float realDt, engine::InputState& input, engine::PlatformNotices& notices) override;
    int64_t utcNowTicks() const override { return clock_; }
    int screenWidth() const override { return screen_.width; }
    int screenHeight() const override { return screen_.height; }
    float dpi() const override { return screen_.dpi; }
    engine::Rect safeArea() const override { return screen_.safeArea; }
    engine::SystemLanguage systemLanguage() const override { return s_.header.deviceLanguage; }
    engine::NetworkReachability internetReachability() const override {
        return s_.header.offline ? engine::NetworkReachability::NotReachable
                                 : engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    // A replay opens nothing and shakes nothing: the calls are compared with the recording's.
    void OpenURL(std::string_view url) override;
    engine::ShareOutcome Share(const engine::ShareRequest& request) override;
    void Vibrate(int milliseconds) override;
    bool suspended() const override { return suspended_; }

private:
    // The next recorded line of this kind for the current frame that has not been matched, or none.
    const session::Line* Take(session::Line::Kind kind, std::string_view what = {});
    bool RunLines(std::uint64_t frame, bool finishing,
                  const std::function<std::optional<engine::PixelImage>()>& readPixels,
                  const std::function<void()>& loopQuit);
    std::string Describe(const session::Line& l) const;

    const session::Session& s_;
    engine::InputState scratch_;
    std::thread::id mainThread_;
    std::string dataPath_;
    int sink_ = 0;

    std::int64_t clock_;
    session::Screen screen_;
    bool suspended_ = false;
    bool closed_ = false;
    bool comparePixels_ = false;

    std::uint64_t frame_ = 0;  // frames played
    std::size_t run_ = 0;
    std::uint32_t inRun_ = 0;
    const session::FrameRun* current_ = nullptr;
    std::size_t line_ = 0;            // the first line not run yet
    std::vector<bool> matched_;       // answers and device calls that came
    std::deque<std::string> logged_;  // the game's lines of this replay not compared yet

    std::string failure_;
    std::uint64_t failedFrame_ = 0;
};
