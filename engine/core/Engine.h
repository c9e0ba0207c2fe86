#pragma once
// The runtime: owns the scenes, the clock, the input state, delayed calls, routines, physics and the
// preference store for one Platform. Exactly one Engine is current at a time (the last one made); the
// static facades (Time, Input, SceneManager, Physics2D, PlayerPrefs, Application) reach it.
//
// Tick(realDt) runs one frame in this order:
//   1. poll the platform: input for this frame, pause / resume / quit notices; frame hooks' EarlyUpdate
//   2. Start of behaviours not started yet; fixed steps: FixedUpdate every fixedDeltaTime of accumulated
//      realDt x timeScale (realDt clamped to maximumDeltaTime), each followed by the physics step, which
//      gathers trigger contacts that began and then dispatches them
//   3. Start of behaviours not started yet (also those made during the fixed steps)
//   4. Update; due delayed calls and delayed destroys; due routine waits; LateUpdate
//   5. frame hooks' Render; end-of-frame waits; removal of destroyed objects; a pending scene switch;
//      a pending quit (confirmation handlers, OnApplicationQuit)
// Tests drive Tick with chosen steps; nothing here reads a wall clock. The Platform must outlive the
// Engine; destroying the Engine runs OnDisable/OnDestroy of every object still alive.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/InputState.h"
#include "engine/core/TimeState.h"

namespace engine {

class Platform;
class FrameHook;
class Lifecycle;
class SceneSystem;
class Scheduler;
class RoutineRunner;
class PhysicsWorld;
class PrefsStore;

class Engine {
public:
    explicit Engine(Platform& platform);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    void Tick(float realDt);

    // Set once a quit went through its confirmation handlers; the main loop should stop.
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitPending_ = true; }
    // Runs a requested quit now instead of at the end of the next frame (for a main loop that stops on
    // its own, such as a frame limit). A confirmation handler may still hold it.
    void ProcessPendingQuit() {
        if (quitPending_) ProcessQuit();
    }
    int AddQuitConfirmation(std::function<bool()> handler);
    void RemoveQuitConfirmation(int id);

    void AddFrameHook(FrameHook* hook);
    void RemoveFrameHook(FrameHook* hook);

    Platform& platform() { return platform_; }
    TimeState& time() { return time_; }
    InputState& input() { return input_; }
    Lifecycle& lifecycle() { return *lifecycle_; }
    SceneSystem& scenes() { return *scenes_; }
    Scheduler& scheduler() { return *scheduler_; }
    RoutineRunner& routines() { return *routines_; }
    PhysicsWorld& physics() { return *physics_; }
    PrefsStore& prefs();
    bool shuttingDown() const { return shuttingDown_; }

private:
    void AdvanceClock(float realDt);
    void HandlePlatformNotices();
    void RunFixedSteps();
    void ProcessQuit();

    Platform& platform_;
    Engine* previous_ = nullptr;
    TimeState time_;
    InputState input_;
    std::unique_ptr<Lifecycle> lifecycle_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<RoutineRunner> routines_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<SceneSystem> scenes_;
    std::unique_ptr<PrefsStore> prefs_;
    std::vector<FrameHook*> hooks_;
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
