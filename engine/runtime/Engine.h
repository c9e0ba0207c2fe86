#pragma once
// The runtime: composes the core services (scenes, clock, input, delayed calls, routines, preference
// store), the physics world and a Platform into a running engine. Exactly one Engine is current at a
// time (the last one made); it binds its parts so that the static facades (Time, Input, SceneManager,
// PlayerPrefs in core, Physics2D in physics, Application and Screen in platform) reach them.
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
// While the platform is suspended (minimised, hidden) Tick only polls it: no time passes, no frame runs.
// Tests drive Tick with chosen steps; nothing here reads a wall clock. The Platform must outlive the
// Engine; destroying the Engine runs OnDisable/OnDestroy of every object still alive.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Binding.h"
#include "engine/core/CoreServices.h"

namespace engine {

class Platform;
class FrameHook;
class PhysicsWorld;

class Engine {
public:
    explicit Engine(Platform& platform);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    void Tick(float realDt);

    // Set once a quit went through its confirmation handlers; the main loop should stop.
    bool quitRequested() const { return core_->quitRequested(); }
    void RequestQuit() { core_->RequestQuit(); }
    // Runs a requested quit now instead of at the end of the next frame (for a main loop that stops on
    // its own, such as a frame limit). A confirmation handler may still hold it.
    void ProcessPendingQuit() {
        if (core_->quitPending()) ProcessQuit();
    }
    int AddQuitConfirmation(std::function<bool()> handler) {
        return core_->AddQuitConfirmation(std::move(handler));
    }
    void RemoveQuitConfirmation(int id) { core_->RemoveQuitConfirmation(id); }

    void AddFrameHook(FrameHook* hook);
    void RemoveFrameHook(FrameHook* hook);

    Platform& platform() { return platform_; }
    CoreServices& core() { return *core_; }
    TimeState& time() { return core_->time(); }
    InputState& input() { return core_->input(); }
    Lifecycle& lifecycle() { return core_->lifecycle(); }
    SceneSystem& scenes() { return core_->scenes(); }
    Scheduler& scheduler() { return core_->scheduler(); }
    RoutineRunner& routines() { return core_->routines(); }
    PhysicsWorld& physics() { return *physics_; }
    PrefsStore& prefs() { return core_->prefs(); }
    bool shuttingDown() const { return core_->shuttingDown(); }

private:
    void AdvanceClock(float realDt);
    void HandlePlatformNotices();
    void RunFixedSteps();
    void ProcessQuit();

    Platform& platform_;
    Engine* previous_ = nullptr;
    std::unique_ptr<CoreServices> core_;
    std::unique_ptr<PhysicsWorld> physics_;
    // After the parts they bind, so they end first.
    Binding<CoreServices> coreBinding_;
    Binding<PhysicsWorld> physicsBinding_;
    Binding<Platform> platformBinding_;
    std::vector<FrameHook*> hooks_;
};

}  // namespace engine
