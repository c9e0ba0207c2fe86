/*
 * Owns the core services and the physics world and drives them one frame at a time. Tick moves the
 * clock, polls the platform, runs fixed steps, then updates, rendering and end-of-frame work, in
 * an order that lets each stage see the results of the one before. Time passes between the stages
 * through the shared TimeState, whose fixedAccumulator AdvanceClock fills and RunFixedSteps
 * drains. Engines can nest: each remembers the one that was current before it.
 */
#include "engine/runtime/Engine.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/FrameHook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Scheduler.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine(Platform& platform)
    : platform_(platform),
      previous_(gCurrent),
      core_(std::make_unique<CoreServices>(platform.persistentDataPath())),
      physics_(std::make_unique<PhysicsWorld>()),
      coreBinding_(*core_),
      physicsBinding_(*physics_),
      platformBinding_(platform) {
    gCurrent = this;
    hooks_.reserve(8);
    // A fixed seed, so every engine starts from the same random state.
    Random::InitState(0);
    Debug::SetLogFile(platform_.persistentDataPath() + "/skorbit.log");
}

Engine::~Engine() {
    // While everything is still bound: OnDisable / OnDestroy may reach any facade.
    core_->Shutdown();
    if (gCurrent == this) gCurrent = previous_;
    if (!gCurrent) Debug::SetLogFile("");
}

Engine* Engine::Current() {
    return gCurrent;
}

// Null and already registered hooks are ignored, so a hook runs once per phase. Only the pointer
// is stored: the caller keeps ownership and must remove the hook before destroying it.
void Engine::AddFrameHook(FrameHook* hook) {
    if (hook && std::find(hooks_.begin(), hooks_.end(), hook) == hooks_.end()) hooks_.push_back(hook);
}

void Engine::RemoveFrameHook(FrameHook* hook) {
    std::erase(hooks_, hook);
}

// A 2 s hitch with a maximum of 0.25 counts as 0.25 s, in unscaled time too. At timeScale 0 the
// unscaled clock goes on while game time and fixed steps stand still.
void Engine::AdvanceClock(float realDt) {
    TimeState& t = time();
    float dt = std::clamp(realDt, 0.0f, t.maximumDeltaTime);
    ++t.frameCount;
    t.unscaledDeltaTime = dt;
    t.unscaledTime += dt;
    t.deltaTime = dt * t.timeScale;
    t.time += static_cast<double>(t.deltaTime);
    t.fixedAccumulator += static_cast<double>(t.deltaTime);
}

void Engine::HandlePlatformNotices() {
    PlatformNotices notices;
    input().BeginFrame();
    platform_.Poll(time().unscaledDeltaTime, input(), notices);
    for (int i = 0; i < notices.count; ++i) {
        switch (notices.items[static_cast<size_t>(i)]) {
            case PlatformNotices::Kind::Pause:
                lifecycle().BroadcastPause(true);
                break;
            case PlatformNotices::Kind::Resume:
                lifecycle().BroadcastPause(false);
                break;
            case PlatformNotices::Kind::Quit:
                RequestQuit();
                break;
        }
    }
}

void Engine::RunFixedSteps() {
    TimeState& t = time();
    const double step = static_cast<double>(t.fixedDeltaTime);
    // A little slack so that steps of exactly fixedDeltaTime never lose a step to rounding.
    const double slack = step * 1e-4;
    int steps = 0;
    // A maximum of 0.25 with steps of 0.02 allows 12 + 1 = 13 steps.
    const int maxSteps = static_cast<int>(t.maximumDeltaTime / t.fixedDeltaTime) + 1;
    // With 0.05 accumulated and steps of 0.02, two steps run and 0.01 waits for the next frame.
    while (t.fixedAccumulator + slack >= step && steps < maxSteps) {
        t.fixedAccumulator -= step;
        t.fixedTime += step;
        ++steps;
        t.inFixedStep = true;
        lifecycle().RunFixedUpdate();
        physics_->Step(t.fixedDeltaTime);
        t.inFixedStep = false;
    }
    // The slack can let a step run slightly early and leave a tiny negative rest.
    if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;
    // A high timeScale can get here: at 4, a 0.25 s frame adds 1 s, 13 steps use 0.26 and the
    // remaining 0.74 is dropped.
    if (steps == maxSteps && t.fixedAccumulator > step) t.fixedAccumulator = 0;  // never spiral
}

void Engine::Tick(float realDt) {
    if (core_->quitRequested()) return;
    if (platform_.suspended()) {
        // No time passes and nothing runs or draws while the app cannot be seen.
        HandlePlatformNotices();
        if (core_->quitPending()) ProcessQuit();
        return;
    }
    AdvanceClock(realDt);
    HandlePlatformNotices();
    // Indexed because a hook may register another one, which can reallocate the vector; the new
    // hook then runs in the same pass.
    for (size_t i = 0; i < hooks_.size(); ++i) hooks_[i]->EarlyUpdate();

    lifecycle().RunStarts();
    physics_->SettleNew();
    RunFixedSteps();
    // Run again so that whatever the fixed steps created is started before its first update.
    lifecycle().RunStarts();

    lifecycle().RunUpdate();
    scheduler().RunDue(time().time);
    lifecycle().RunDelayedDestroys(time().time);
    routines().ResumeDue(time().time, time().unscaledTime, time().frameCount);
    lifecycle().RunLateUpdate();

    // Drawing follows the late updates, so it shows this frame's final state.
    for (size_t i = 0; i < hooks_.size(); ++i) hooks_[i]->Render();
    routines().ResumeEndOfFrame();
    lifecycle().Flush();
    // Scenes change only after updates and drawing are done, so no stage sees the scene replaced
    // halfway.
    scenes().ProcessPendingLoad(lifecycle(), time().frameCount);
    if (core_->quitPending()) ProcessQuit();
    Debug::Flush();
}

void Engine::ProcessQuit() {
    // The platform is told only when the core's own quit processing returns true.
    if (core_->ProcessQuit()) platform_.OnQuit();
}

}  // namespace engine
