#pragma once
// What objects and behaviours need of a running engine: the clock, this frame's input, the lifecycle,
// the scenes, delayed calls, routines, the preference store and quit requests. The composition root
// (engine/runtime/Engine) owns one and binds it; core's facades (Time, Input, SceneManager,
// PlayerPrefs, GameObject, Behaviour) reach the bound one through Current(), so nothing in core knows
// of physics, drawing or the device.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/InputState.h"
#include "engine/core/TimeState.h"

namespace engine {

class Lifecycle;
class SceneSystem;
class Scheduler;
class RoutineRunner;
class PrefsStore;

class CoreServices {
public:
    // dataFolder: where the preference store lives (opened on first use).
    explicit CoreServices(std::string dataFolder);
    ~CoreServices();
    CoreServices(const CoreServices&) = delete;
    CoreServices& operator=(const CoreServices&) = delete;

    // The bound instance, or null when no engine is running.
    static CoreServices* Current();

    TimeState& time() { return time_; }
    InputState& input() { return input_; }
    Lifecycle& lifecycle() { return *lifecycle_; }
    SceneSystem& scenes() { return *scenes_; }
    Scheduler& scheduler() { return *scheduler_; }
    RoutineRunner& routines() { return *routines_; }
    PrefsStore& prefs();

    // Quit requests: Application::Quit asks, the frame's end runs ProcessQuit.
    void RequestQuit() { quitPending_ = true; }
    bool quitPending() const { return quitPending_; }
    bool quitRequested() const { return quitRequested_; }
    int AddQuitConfirmation(std::function<bool()> handler);
    void RemoveQuitConfirmation(int id);
    // Runs a pending quit: the confirmation handlers, OnApplicationQuit once, the handlers again (a
    // quit handler may have started something to wait for), then the preference store is saved.
    // True once the quit went through; a handler that says no holds it.
    bool ProcessQuit();

    // Tears the scenes down (OnDisable / OnDestroy of everything alive) and drops timers and routines.
    void Shutdown();
    bool shuttingDown() const { return shuttingDown_; }

private:
    bool Confirmed();

    std::string dataFolder_;
    TimeState time_;
    InputState input_;
    std::unique_ptr<Lifecycle> lifecycle_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<RoutineRunner> routines_;
    std::unique_ptr<SceneSystem> scenes_;
    std::unique_ptr<PrefsStore> prefs_;
    struct QuitHandler {
        int id;
        std::function<bool()> fn;
    };
    std::vector<QuitHandler> quitHandlers_;
    int nextQuitHandlerId_ = 1;
    bool quitPending_ = false;
    bool quitNotified_ = false;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
};

}  // namespace engine
