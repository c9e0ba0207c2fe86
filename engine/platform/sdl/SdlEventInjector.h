#pragma once

#include <cstdint>

namespace engine {

// Puts events into SDL's queue as a device would, for tests and bots driving the real backend: the
// next SdlPlatform::Poll reads them like any other event. Touch coordinates are 0..1 of the window,
// mouse coordinates window points.
class SdlEventInjector {
public:
    enum class Window { Minimized, Restored, FocusLost, FocusGained, Close, Hidden, Shown };
    enum class App { WillEnterBackground, DidEnterForeground, Terminating };
    enum class Phase { Down, Move, Up };
    enum class Key { Escape, AndroidBack, Left, Right, A, D };
    enum class Render { DeviceReset, TargetsReset };

    // A real touch; with `asSdlWould`, also the mouse event SDL makes from it (which must be ignored).
    static void Finger(Phase phase, int64_t fingerId, float x, float y, bool asSdlWould = true);
    // A real mouse button (1 left, 3 right); with `asSdlWould`, also the touch SDL may make from it.
    static void MouseButton(bool down, int button, int x, int y, bool asSdlWould = false);
    static void MouseMove(int x, int y);
    static void WindowEvent(Window what);
    static void AppEvent(App what);
    static void KeyEvent(bool down, Key key);
    static void Quit();
    // The renderer lost its textures (a phone's GL context went); starts SDL's event queue if nothing
    // has. False when the event could not be queued.
    static bool RenderEvent(Render what);
};

}  // namespace engine
