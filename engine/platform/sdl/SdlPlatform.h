#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlGraphics.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class SdlRenderDevice;

struct SdlPlatformOptions {
    int width = 540, height = 960;  // window size in screen points
    bool fullscreen = false;
    int safeTop = 0, safeBottom = 0;         // pixels kept free at the top and bottom, like a notch
    std::string dataDir;                     // empty: SDL's preference folder
    std::optional<SystemLanguage> language;  // empty: from the desktop's preferred locales
    std::string title = "Skorbit";
    bool forceSoftware = false;
    bool offline = false;  // reachability says no network (to try the game's offline notices)
};

// The desktop platform: a resizable, high-DPI aware window drawn with SDL_Renderer (hardware with
// vsync when there is one; the software renderer under the offscreen or dummy video drivers, so frames
// are the same on every run). The game keeps a 9:16 or taller area: a wider window gets bars at the
// sides, never a stretched picture.
//
// Input: the left mouse button is one finger; real touches are fingers too; the touches SDL turns into
// mouse events and the mouse events it turns into touches are dropped, so a tap arrives once.
// Lifecycle: minimising, losing focus or going to the background pauses; restoring, regaining focus or
// coming back resumes; each reaches the game once. While minimised, hidden or in the background the
// platform is suspended, so the engine runs no frames. Closing the window asks to quit (confirmation
// handlers may hold it), as does the app being terminated.
class SdlPlatform : public Platform {
public:
    explicit SdlPlatform(const SdlPlatformOptions& options);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool ok() const { return window_ && renderer_; }

    void Poll(float realDt, InputState& input, PlatformNotices& notices) override;
    int64_t utcNowTicks() const override;
    int screenWidth() const override { return viewW_; }
    int screenHeight() const override { return viewH_; }
    float dpi() const override { return dpi_; }
    Rect safeArea() const override;
    std::string persistentDataPath() const override;
    SystemLanguage systemLanguage() const override;
    NetworkReachability internetReachability() const override;
    std::string appVersion() const override;
    std::string packageId() const override;
    void OpenURL(std::string_view url) override;
    // No share sheet on a desktop: the subject and text go to the clipboard.
    ShareOutcome Share(const ShareRequest& request) override;
    void Vibrate(int milliseconds) override;
    void OnQuit() override;

    SdlRenderDevice& device() { return graphics_->device(); }
    // Draws the notice (if one is showing) and presents the frame.
    void Present();
    // A short on-screen message (the desktop's stand-in for system toasts).
    void ShowNotice(std::string text, float seconds = 2.5f);
    const std::string& notice() const;
    bool paused() const { return paused_; }
    bool suspended() const override { return hidden_; }
    // Output pixels of the whole window (the game's area may be narrower).
    int outputWidth() const { return outW_; }
    int outputHeight() const { return outH_; }

    // Handles one SDL event (Poll calls it for each queued event).
    void HandleEvent(const SDL_Event& e, InputState& input, PlatformNotices& notices);

private:
    void UpdateViewport();
    Vector2 FromWindowPoint(float x, float y) const;  // window points to game pixels
    Vector2 FromNormalized(float x, float y) const;   // 0..1 of the window to game pixels
    int AllocateFinger();
    void SetPaused(bool paused, PlatformNotices& notices);
    void CancelFingers(InputState& input);

    SdlPlatformOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlGraphics> graphics_;
    int outW_ = 0, outH_ = 0, winW_ = 1, winH_ = 1;
    int viewX_ = 0, viewW_ = 540, viewH_ = 960;
    float dpi_ = 96;
    bool paused_ = false;
    bool hidden_ = false;             // minimised, hidden or in the background
    std::map<int64_t, int> fingers_;  // SDL finger id -> our finger id
    int mouseFinger_ = -1;
    std::map<int, Vector2> fingerPos_;  // our finger id -> last position
    mutable std::string dataPath_;
    std::string notice_;
    uint64_t noticeUntil_ = 0;
    bool hapticTried_ = false;
    void* haptic_ = nullptr;
};

}  // namespace engine
