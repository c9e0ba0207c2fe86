/*
 * Runs the game on SDL: opens the window and renderer, turns SDL's event queue into engine input
 * and notices, and answers for system services such as sharing, vibration and the data folder.
 * Poll refreshes the viewport and then hands each event to HandleEvent, which uses that viewport
 * to turn positions into view pixels with y going up. Touches and the left mouse button share one
 * set of finger numbers, so the game sees both as fingers. Losing focus or being hidden cancels
 * those fingers and pauses game and sound together.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/InputState.h"
#include "engine/platform/Ticks.h"
#include "engine/platform/WindowFit.h"
#include "engine/platform/sdl/SdlGraphics.h"
#include "engine/platform/sdl/SdlKeys.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/render/Graphics.h"
#include "engine/ui/PointerScroll.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebPage.h"
#endif

namespace engine {

namespace {
// SDL names a driver only once video is up; before that this is false, so the constructor asks
// after SDL_InitSubSystem.
bool HeadlessDriver() {
    const char* d = SDL_GetCurrentVideoDriver();
    return d && (std::string_view(d) == "offscreen" || std::string_view(d) == "dummy");
}
// A browser's window is its page's canvas, which the page sizes.
bool PageWindow() {
    const char* d = SDL_GetCurrentVideoDriver();
    return d && std::string_view(d) == "emscripten";
}
}  // namespace

SdlPlatform::SdlPlatform(const SdlPlatformOptions& options) : options_(options) {
    // Asks for linear filtering. SDL reads this hint as textures are created, so it is set before
    // there are any.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Makes Android's Back button arrive as a key event instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The constructor reports failure by logging and returning early. What was not reached stays
    // unset, which is why the destructor, UpdateViewport and Present test their pointers first.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("[sdl] cannot start video: ") + SDL_GetError());
        return;
    }
    IMG_Init(0);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The virtual drivers' "display" is made up; their window is a buffer that nothing cuts off.
    const bool fit = !options_.fullscreen && !HeadlessDriver() && !PageWindow();
    // The room stays 0 × 0 when the window is not to be fitted or the display does not tell, and
    // the border step further down is then skipped.
    SDL_Rect room{0, 0, 0, 0};
    if (fit && SDL_GetDisplayUsableBounds(0, &room) != 0) room = {0, 0, 0, 0};
    auto [w, h] = WindowFit::Fit(options_.width, options_.height, room.w, room.h);
    window_ =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        Debug::LogError(std::string("[sdl] cannot open a window: ") + SDL_GetError());
        return;
    }
    // Border sizes can only be asked of an existing window, hence the second fit after creation.
    // In a room of 1920 × 1040, a title bar of 30 and borders of 8 on the other sides leave 1904 ×
    // 1002 for the content.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (fit && room.h > 0 && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
        (top || left || bottom || right)) {
        // The title bar and frame take room too.
        const auto [fw, fh] = WindowFit::Fit(w, h, room.w - left - right, room.h - top - bottom);
        if (fw != w || fh != h) {
            w = fw;
            h = fh;
            SDL_SetWindowSize(window_, w, h);
            // A resize keeps the top left corner where it was, so the smaller window is centred
            // again.
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    if (w != options_.width || h != options_.height)
        Debug::Log("[sdl] " + std::to_string(options_.width) + "x" + std::to_string(options_.height) +
                   " is larger than the display's free " + std::to_string(room.w) + "x" +
                   std::to_string(room.h) + ": the window is " + std::to_string(w) + "x" + std::to_string(h));
    // SDL_GetHint also sees the environment variable of the same name, so the software renderer
    // can be chosen from outside the program.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool software =
        options_.forceSoftware || HeadlessDriver() || (driver && SDL_strcasecmp(driver, "software") == 0);
    // The software renderer draws into the driver's own framebuffer. Without this SDL shows that
    // framebuffer through a GL texture of its own: the whole GL stack loaded (tens of MB, llvmpipe under
    // xvfb), a second copy of the window and an upload every frame.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!software)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Reached without a renderer either because software was asked for or because the accelerated
    // one could not be made; both end up with SDL's software renderer.
    if (!renderer_) {
        // Must come before the renderer is made. It repeats the setting above for the case where
        // acceleration was tried first and failed.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        Debug::LogError(std::string("[sdl] cannot make a renderer: ") + SDL_GetError());
        return;
    }
    // UpdateViewport uses the graphics as soon as there is a renderer, so this has to come before
    // it is called.
    graphics_ = std::make_unique<SdlGraphics>(renderer_);
    float ddpi = 0;
    // dpi_ changes only when the display gives a usable figure; otherwise it keeps the value it
    // had.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        dpi_ = ddpi;
    UpdateViewport();
    Debug::Log("[sdl] window " + std::to_string(winW_) + "x" + std::to_string(winH_) + ", " +
               std::to_string(outW_) + "x" + std::to_string(outH_) + " pixels on " +
               (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?"));
}

SdlPlatform::~SdlPlatform() {
    // The graphics draw with the renderer but do not own it, so they go first; then the renderer,
    // and its window last.
    graphics_.reset();
    if (haptic_) SDL_HapticClose(static_cast<SDL_Haptic*>(haptic_));
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Window size is in points and output size in pixels, and the two differ on high-density displays.
// Both are kept, since mouse positions come in points while drawing uses pixels.
void SdlPlatform::UpdateViewport() {
    if (!renderer_) return;
    SDL_GetWindowSize(window_, &winW_, &winH_);
    SDL_GetRendererOutputSize(renderer_, &outW_, &outH_);
    // At least 1 each, so FromWindowPoint can divide by the window size even while the window has
    // no area.
    winW_ = std::max(1, winW_);
    winH_ = std::max(1, winH_);
    outW_ = std::max(1, outW_);
    outH_ = std::max(1, outH_);
    // Narrower than 9:16 is fine (more height shows); wider gets side bars.
    viewH_ = outH_;
    // An output of 1920 × 1080 gives 607.5, rounded to 608, and bars of 656 on each side. An
    // output of 1080 × 2400 would allow 1350, so the full 1080 is used and there are no bars.
    viewW_ = std::min(outW_, static_cast<int>(std::lround(outH_ * 9.0 / 16.0)));
    viewW_ = std::max(1, viewW_);
    viewX_ = (outW_ - viewW_) / 2;
    graphics_->device().SetViewport(viewX_, 0, viewW_, viewH_);
}

// Scales points to pixels, takes off the left bar and turns y to count from the bottom. In a 960 ×
// 540 window with 1920 × 1080 pixels and a bar of 656, the point (480, 270) becomes (304, 540).
// Nothing is clamped: a point on the left bar has a negative x.
Vector2 SdlPlatform::FromWindowPoint(float x, float y) const {
    const float px = x * static_cast<float>(outW_) / static_cast<float>(winW_);
    const float py = y * static_cast<float>(outH_) / static_cast<float>(winH_);
    return {px - static_cast<float>(viewX_), static_cast<float>(viewH_) - py};
}

// As FromWindowPoint, but for touches given as shares of the window, so only the output size
// matters: (0.5, 0.5) in the same window is (304, 540) too.
Vector2 SdlPlatform::FromNormalized(float x, float y) const {
    return {x * static_cast<float>(outW_) - static_cast<float>(viewX_),
            static_cast<float>(viewH_) - y * static_cast<float>(outH_)};
}

// Gives the lowest number held by neither the mouse nor a touch: with 0 and 2 in use it returns 1.
// A number is free again once its finger is lifted or cancelled. The loop ends because only
// finitely many are held.
int SdlPlatform::AllocateFinger() {
    for (int id = 0;; ++id) {
        bool used = id == mouseFinger_;
        for (const auto& [sdl, ours] : fingers_) used = used || ours == id;
        if (!used) return id;
    }
}

// Keeps the game's notice and the sound in step: both change here, and only when the state really
// changes.
void SdlPlatform::SetPaused(bool paused, PlatformNotices& notices) {
    if (paused == paused_) return;  // several SDL events for one change reach the game once
    paused_ = paused;
    notices.Push(paused ? PlatformNotices::Kind::Pause : PlatformNotices::Kind::Resume);
    Audio::backend().SetPaused(paused);
}

// Ends each held finger at its last known place, because its release may never arrive once the
// window is left. The events go out before the maps are cleared, since they read them. A release
// that still comes later finds no finger and is ignored.
void SdlPlatform::CancelFingers(InputState& input) {
    for (const auto& [sdl, id] : fingers_)
        input.Apply(InputEvent::Finger(InputEvent::Type::TouchCancel, id, fingerPos_[id]));
    if (mouseFinger_ >= 0)
        input.Apply(
            InputEvent::Finger(InputEvent::Type::TouchCancel, mouseFinger_, fingerPos_[mouseFinger_]));
    fingers_.clear();
    fingerPos_.clear();
    mouseFinger_ = -1;
}

void SdlPlatform::Poll(float, InputState& input, PlatformNotices& notices) {
    // Comes before the events so that their positions are converted with the current sizes.
    UpdateViewport();
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, input, notices);
}

void SdlPlatform::HandleEvent(const SDL_Event& e, InputState& input, PlatformNotices& notices) {
    using T = InputEvent::Type;
    switch (e.type) {
        case SDL_QUIT:
        // Nothing is closed here; the game learns of it through the notice.
        case SDL_APP_TERMINATING:
            notices.Push(PlatformNotices::Kind::Quit);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // Fingers are cancelled before the pause, so the game is not left with a touch held
            // across it.
            CancelFingers(input);
            SetPaused(true, notices);
            hidden_ = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            hidden_ = false;
            SetPaused(false, notices);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // Hidden implies paused, so this goes on into the focus case. Losing focus
                    // alone pauses but leaves hidden_ as it was, since the window may still be in
                    // view.
                    hidden_ = true;
                    [[fallthrough]];
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    CancelFingers(input);
                    SetPaused(true, notices);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // The mirror of hiding: visible again, then resumed. Gaining focus alone
                    // resumes without touching hidden_.
                    hidden_ = false;
                    [[fallthrough]];
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    SetPaused(false, notices);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    notices.Push(PlatformNotices::Kind::Quit);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    // Later events in the same Poll already use the new size.
                    UpdateViewport();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // SDL repeats the key-down while a key is held; only the first reaches the game.
            if (e.key.repeat) break;
            const KeyCode k = SdlKeys::FromScancode(e.key.keysym.scancode, e.key.keysym.sym);
            // Keys the engine has no code for are dropped here.
            if (k != KeyCode::None) input.Apply(InputEvent::Key(k, e.type == SDL_KEYDOWN));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // a real touch already arrived as a finger
            const Vector2 p = FromWindowPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.button.button == SDL_BUTTON_LEFT) {
                // The left button acts as one finger. A press while it is already down is ignored,
                // and so is a release after CancelFingers has ended it.
                if (e.type == SDL_MOUSEBUTTONDOWN && mouseFinger_ < 0) {
                    mouseFinger_ = AllocateFinger();
                    fingerPos_[mouseFinger_] = p;
                    input.Apply(InputEvent::Finger(T::TouchDown, mouseFinger_, p));
                } else if (e.type == SDL_MOUSEBUTTONUP && mouseFinger_ >= 0) {
                    input.Apply(InputEvent::Finger(T::TouchUp, mouseFinger_, p));
                    fingerPos_.erase(mouseFinger_);
                    mouseFinger_ = -1;
                }
            } else {
                // Right is 1 and every other button is 2, so the middle and side buttons look
                // alike to the game. These are plain mouse events and take no finger number.
                const int button = e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                input.Apply(
                    InputEvent::Mouse(e.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp, button, p));
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const Vector2 p = FromWindowPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            // With the left button held, the motion is a drag of its finger; otherwise it is a
            // hover and goes out as a mouse move.
            if (mouseFinger_ >= 0) {
                fingerPos_[mouseFinger_] = p;
                input.Apply(InputEvent::Finger(T::TouchMove, mouseFinger_, p));
            } else {
                input.Apply(InputEvent::Mouse(T::MouseMove, 0, p));
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // Takes the pointer's position from SDL's mouse state, in window points like a mouse
            // event's, so the scroll is recorded at the place under the pointer.
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            // A flipped wheel reports the opposite sign, which is undone here: -1.5 flipped
            // becomes 1.5. preciseY keeps the fractions that touchpads and smooth wheels send.
            const float notches =
                e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f);
            PointerScroll::Add(FromWindowPoint(static_cast<float>(mx), static_cast<float>(my)), notches);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse already arrived as a finger
            const Vector2 p = FromNormalized(e.tfinger.x, e.tfinger.y);
            auto it = fingers_.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                // A second down for a finger already held would replace its number and leave the
                // first without a release, so it is ignored.
                if (it != fingers_.end()) break;
                const int id = AllocateFinger();
                fingers_[e.tfinger.fingerId] = id;
                fingerPos_[id] = p;
                input.Apply(InputEvent::Finger(T::TouchDown, id, p));
            } else if (it != fingers_.end()) {
                // Only known fingers get here, so a move or release after a cancel is dropped. The
                // number is copied because erasing the entry below makes the iterator invalid,
                // while the position is erased by number after that.
                const int id = it->second;
                fingerPos_[id] = p;
                if (e.type == SDL_FINGERMOTION) {
                    input.Apply(InputEvent::Finger(T::TouchMove, id, p));
                } else {
                    input.Apply(InputEvent::Finger(T::TouchUp, id, p));
                    fingers_.erase(it);
                    fingerPos_.erase(id);
                }
            }
            break;
        }
        default:
            break;
    }
}

int64_t SdlPlatform::utcNowTicks() const {
    return Ticks::SystemNow();
}

// The view minus its top and bottom margins, with y counted from the bottom. A view 2400 high with
// margins of 100 and 50 gives y 50 and height 2250. The bottom margin is clamped to what the top
// leaves, so oversized margins give a height of 0, never a negative one.
Rect SdlPlatform::safeArea() const {
    const float top = static_cast<float>(std::clamp(options_.safeTop, 0, viewH_));
    const float bottom =
        static_cast<float>(std::clamp(options_.safeBottom, 0, viewH_ - static_cast<int>(top)));
    return {0, bottom, static_cast<float>(viewW_), static_cast<float>(viewH_) - top - bottom};
}

// Found once and then kept. The folder from the options comes first, then the user's data folder
// from SDL, and the system's temporary folder when SDL has none.
std::string SdlPlatform::persistentDataPath() const {
    if (!dataPath_.empty()) return dataPath_;
    std::string path = options_.dataDir;
    if (path.empty()) {
        if (char* pref = SDL_GetPrefPath("Skorbit", "skorbit")) {
            path = pref;
            // SDL allocated the string and the caller has to free it; path holds its own copy by
            // now.
            SDL_free(pref);
        } else {
            path = (std::filesystem::temp_directory_path() / "skorbit").string();
        }
    }
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // Trailing slashes are gone by now, except for a lone "/". With an error code the call does
    // not throw on failure: that is logged, and the path is kept and returned all the same.
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) Debug::LogError("[sdl] cannot make the data folder " + path + ": " + ec.message());
    dataPath_ = path;
    return dataPath_;
}

SystemLanguage SdlPlatform::systemLanguage() const {
    // A language set in the options wins over the system's.
    if (options_.language) return *options_.language;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    SystemLanguage lang = SystemLanguage::Unknown;
    if (locales) {
        // SDL lists locales by preference and ends with an entry whose language is null. The first
        // one the engine recognises is taken, so unsupported favourites are passed over; if none
        // fits, the result is Unknown.
        for (SDL_Locale* l = locales; l->language && lang == SystemLanguage::Unknown; ++l) {
            std::string tag = l->language;
            // The country is optional: "pt" with "BR" becomes "pt_BR", and without one the tag is
            // just "pt".
            if (l->country) tag += std::string("_") + l->country;
            lang = SystemLanguageFromLocale(tag);
        }
        // One call frees the whole list, strings included.
        SDL_free(locales);
    }
    return lang;
}

NetworkReachability SdlPlatform::internetReachability() const {
    // A desktop is taken to be online unless told otherwise; the game's services have their own
    // offline stand-ins.
    return options_.offline ? NetworkReachability::NotReachable
                            : NetworkReachability::ReachableViaLocalAreaNetwork;
}

std::string SdlPlatform::appVersion() const {
    return SKORBIT_VERSION;
}
std::string SdlPlatform::packageId() const {
    return SKORBIT_PACKAGE_ID;
}

void SdlPlatform::OpenURL(std::string_view url) {
    // A string_view need not end in a null character, which SDL's C call needs.
    const std::string u(url);
    if (SDL_OpenURL(u.c_str()) != 0)
        Debug::LogWarning("[sdl] cannot open " + u + ": " + SDL_GetError());
    else
        Debug::Log("[sdl] opened " + u);
}

// Puts the subject, if there is one, on a line above the text. Outside the browser, sharing means
// placing this on the clipboard, and the outcome tells the caller so.
ShareOutcome SdlPlatform::Share(const ShareRequest& request) {
    std::string all = request.text;
    if (!request.subject.empty()) all = request.subject + "\n" + all;
    Debug::Log("[share] " + all);
#ifdef __EMSCRIPTEN__
    // SDL keeps a browser's clipboard text to itself: the page shares it.
    return WebPage::Share(request);
#endif
    if (SDL_SetClipboardText(all.c_str()) != 0) {
        Debug::LogWarning(std::string("[sdl] clipboard unavailable: ") + SDL_GetError());
        return ShareOutcome::Unavailable;
    }
    return ShareOutcome::CopiedToClipboard;
}

// Opens the haptic device at the first call, so a game that never vibrates never starts that
// subsystem.
void SdlPlatform::Vibrate(int milliseconds) {
    if (!hapticTried_) {
        // Set before the attempt, so a system without haptics is asked only once.
        hapticTried_ = true;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
            SDL_Haptic* h = SDL_HapticOpen(0);
            // A device that opens but cannot rumble is closed again, so a non-null haptic_ is
            // always ready to play.
            if (h && SDL_HapticRumbleInit(h) == 0)
                haptic_ = h;
            else if (h)
                SDL_HapticClose(h);
        }
    }
    // Strength runs from 0 to 1. A negative time counts as 0, because the cast to unsigned would
    // turn it into a huge one. A rumble that fails to play ends in the log line below.
    if (haptic_ && SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(haptic_), 0.6f,
                                        static_cast<Uint32>(std::max(0, milliseconds))) == 0)
        return;
    Debug::Log("[vibrate] " + std::to_string(milliseconds) + " ms (no haptic device)");
}

void SdlPlatform::OnQuit() {
    Debug::Log("[sdl] quitting");
}

void SdlPlatform::ShowNotice(std::string text, float seconds) {
    notice_ = std::move(text);
    // Kept as an end time in milliseconds: 2.5 seconds ends 2500 after now. Zero or a negative
    // time expires at once, and a new notice replaces the one showing.
    noticeUntil_ = SDL_GetTicks64() + static_cast<uint64_t>(std::max(0.f, seconds) * 1000);
}

const std::string& SdlPlatform::notice() const {
    // The function returns a reference, so an expired notice needs an empty string that outlives
    // the call. The old text stays in notice_ and is merely no longer handed out.
    static const std::string none;
    return SDL_GetTicks64() < noticeUntil_ ? notice_ : none;
}

void SdlPlatform::Present() {
    if (!graphics_) return;
    // Drawn last, over the finished frame and just before it is shown, so the notice covers
    // whatever the game drew.
    if (const std::string& n = notice(); !n.empty()) graphics_->device().DrawNotice(n);
    graphics_->device().Present();
}

}  // namespace engine
