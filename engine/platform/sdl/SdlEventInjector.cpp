/*
 * Builds SDL events by hand and pushes them onto SDL's queue, where they wait until the platform
 * polls. Events start zeroed, and those tied to a window get its id from the current focus.
 * Touches and mouse buttons can bring a twin of the other kind, marked with SDL's special ids, so
 * that a handler's filtering of such twins can be exercised.
 */
#include "engine/platform/sdl/SdlEventInjector.h"

#include <SDL.h>

namespace engine {

namespace {
// Tries the window with keyboard focus, then the one under the mouse. With neither, it falls back
// to 1, the id SDL gives the first window it makes.
Uint32 WindowId() {
    SDL_Window* w = SDL_GetKeyboardFocus();
    if (!w) w = SDL_GetMouseFocus();
    return w ? SDL_GetWindowID(w) : 1;
}
}  // namespace

void SdlEventInjector::Finger(Phase phase, int64_t fingerId, float x, float y, bool asSdlWould) {
    SDL_Event e{};
    e.type = phase == Phase::Down ? SDL_FINGERDOWN : phase == Phase::Move ? SDL_FINGERMOTION : SDL_FINGERUP;
    // This id must differ from SDL_MOUSE_TOUCHID, or SdlPlatform would drop the touch as one made
    // from the mouse.
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = phase == Phase::Up ? 0.f : 1.f;
    e.tfinger.windowID = WindowId();
    SDL_PushEvent(&e);
    if (!asSdlWould) return;
    // With no window found the size stays 0 × 0, so the twin mouse event lands at (0, 0).
    int w = 0, h = 0;
    if (SDL_Window* win = SDL_GetWindowFromID(WindowId())) SDL_GetWindowSize(win, &w, &h);
    SDL_Event m{};
    if (phase == Phase::Move) {
        m.type = SDL_MOUSEMOTION;
        // SdlPlatform knows the twin by this mark and skips it; otherwise one touch would count
        // twice.
        m.motion.which = SDL_TOUCH_MOUSEID;
        // A mouse event carries window points, not shares: x 0.5 in a window 400 wide becomes 200.
        m.motion.x = static_cast<int>(x * static_cast<float>(w));
        m.motion.y = static_cast<int>(y * static_cast<float>(h));
        m.motion.state = SDL_BUTTON_LMASK;
        m.motion.windowID = WindowId();
    } else {
        m.type = phase == Phase::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        m.button.which = SDL_TOUCH_MOUSEID;
        m.button.button = SDL_BUTTON_LEFT;
        m.button.state = phase == Phase::Down ? SDL_PRESSED : SDL_RELEASED;
        m.button.clicks = 1;
        m.button.x = static_cast<int>(x * static_cast<float>(w));
        m.button.y = static_cast<int>(y * static_cast<float>(h));
        m.button.windowID = WindowId();
    }
    SDL_PushEvent(&m);
}

void SdlEventInjector::MouseButton(bool down, int button, int x, int y, bool asSdlWould) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    // Mouse 0 is not SDL_TOUCH_MOUSEID, so the event passes for a real mouse.
    e.button.which = 0;
    e.button.button = static_cast<Uint8>(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    e.button.windowID = WindowId();
    SDL_PushEvent(&e);
    if (!asSdlWould) return;
    // Starts at 1 × 1 rather than 0 so the divisions below are defined when there is no window.
    int w = 1, h = 1;
    if (SDL_Window* win = SDL_GetWindowFromID(WindowId())) SDL_GetWindowSize(win, &w, &h);
    SDL_Event t{};
    t.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    // Marks the touch as made from the mouse, which SdlPlatform has already taken as a finger.
    t.tfinger.touchId = SDL_MOUSE_TOUCHID;
    t.tfinger.fingerId = 0;
    // Turns window points back into shares: x 100 in a window 400 wide becomes 0.25.
    t.tfinger.x = static_cast<float>(x) / static_cast<float>(w);
    t.tfinger.y = static_cast<float>(y) / static_cast<float>(h);
    t.tfinger.windowID = WindowId();
    SDL_PushEvent(&t);
}

void SdlEventInjector::MouseMove(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = 0;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.windowID = WindowId();
    SDL_PushEvent(&e);
}

void SdlEventInjector::WindowEvent(Window what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = WindowId();
    switch (what) {
        case Window::Minimized:
            e.window.event = SDL_WINDOWEVENT_MINIMIZED;
            break;
        case Window::Restored:
            e.window.event = SDL_WINDOWEVENT_RESTORED;
            break;
        case Window::FocusLost:
            e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            break;
        case Window::FocusGained:
            e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
            break;
        case Window::Close:
            e.window.event = SDL_WINDOWEVENT_CLOSE;
            break;
        case Window::Hidden:
            e.window.event = SDL_WINDOWEVENT_HIDDEN;
            break;
        case Window::Shown:
            e.window.event = SDL_WINDOWEVENT_SHOWN;
            break;
    }
    SDL_PushEvent(&e);
}

void SdlEventInjector::AppEvent(App what) {
    SDL_Event e{};
    // Whatever is not one of the first two values is sent as terminating.
    e.type = what == App::WillEnterBackground  ? SDL_APP_WILLENTERBACKGROUND
             : what == App::DidEnterForeground ? SDL_APP_DIDENTERFOREGROUND
                                               : SDL_APP_TERMINATING;
    SDL_PushEvent(&e);
}

void SdlEventInjector::KeyEvent(bool down, Key key) {
    SDL_Scancode sc = SDL_SCANCODE_ESCAPE;
    switch (key) {
        case Key::Escape:
            sc = SDL_SCANCODE_ESCAPE;
            break;
        case Key::AndroidBack:
            sc = SDL_SCANCODE_AC_BACK;
            break;
        case Key::Left:
            sc = SDL_SCANCODE_LEFT;
            break;
        case Key::Right:
            sc = SDL_SCANCODE_RIGHT;
            break;
        case Key::A:
            sc = SDL_SCANCODE_A;
            break;
        case Key::D:
            sc = SDL_SCANCODE_D;
            break;
    }
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    // Back gets its key code directly; the others go through SDL's current keyboard layout, so
    // scancode and key code agree as they would for a real press.
    e.key.keysym.sym = key == Key::AndroidBack ? SDLK_AC_BACK : SDL_GetKeyFromScancode(sc);
    e.key.windowID = WindowId();
    SDL_PushEvent(&e);
}

bool SdlEventInjector::RenderEvent(Render what) {
    // Lets this be called before any platform has started SDL; a subsystem already running is left
    // as it is.
    if (!SDL_WasInit(SDL_INIT_EVENTS) && SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return false;
    SDL_Event e{};
    e.type = what == Render::DeviceReset ? SDL_RENDER_DEVICE_RESET : SDL_RENDER_TARGETS_RESET;
    // SDL_PushEvent gives 1 when queued, 0 when an event filter dropped it and a negative number
    // on error, so only 1 counts as success.
    return SDL_PushEvent(&e) == 1;
}

void SdlEventInjector::Quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

}  // namespace engine
