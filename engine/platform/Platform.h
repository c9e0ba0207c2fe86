#pragma once
// What the engine needs from the device. The SDL backend (engine/platform/sdl) is the real one; the
// headless backend serves tests, benchmarks and bots. Game code reaches these through Application and
// Screen, never directly.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/platform/ShareRequest.h"
#include "engine/platform/SystemLanguage.h"

namespace engine {

class InputState;

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Notices of the app's life gathered by one poll, in the order they happened.
struct PlatformNotices {
    enum class Kind { Pause, Resume, Quit };
    std::array<Kind, 16> items{};
    int count = 0;
    void Push(Kind k) {
        if (count < static_cast<int>(items.size())) items[static_cast<size_t>(count++)] = k;
    }
};

class Platform {
public:
    virtual ~Platform() = default;

    // Called at the start of each frame: feed this frame's input events into input.Apply and report
    // pause / resume / quit notices. realDt is the frame's real step, for backends that keep a clock.
    virtual void Poll(float realDt, InputState& input, PlatformNotices& notices) = 0;

    virtual int64_t utcNowTicks() const = 0;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    virtual float dpi() const = 0;
    virtual Rect safeArea() const = 0;  // pixels, origin bottom left
    // Folder for saves, preferences and the log; exists when returned (created on first use).
    virtual std::string persistentDataPath() const = 0;
    virtual SystemLanguage systemLanguage() const = 0;
    virtual NetworkReachability internetReachability() const = 0;
    virtual std::string appVersion() const = 0;
    virtual std::string packageId() const = 0;

    virtual void OpenURL(std::string_view url) = 0;
    // Hands the text to the share sheet, or what stands in for one; returns at once.
    virtual ShareOutcome Share(const ShareRequest& request) = 0;
    virtual void Vibrate(int milliseconds) = 0;
    // The engine calls this once a quit went through its confirmation; the backend may close its window.
    virtual void OnQuit() {}
    // True while nobody can see the app (minimised, hidden, sent to the background): the engine then
    // advances no frame and only polls, so the return (or a quit) still gets through.
    virtual bool suspended() const { return false; }
};

}  // namespace engine
