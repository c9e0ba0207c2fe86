/*
 * Runs the game frame by frame and owns the services that take part in it. Tick advances the
 * clock, polls the platform, runs the fixed steps with physics, then the updates, timers and
 * routines, then rendering, and leaves scene loads and quitting for the end. The stages share
 * time_, so AdvanceClock has to come first. Engines nest through gCurrent: each remembers the one
 * before it and puts it back when it ends.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/FrameHook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/PrefsStore.h"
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
      lifecycle_(std::make_unique<Lifecycle>()),
      scheduler_(std::make_unique<Scheduler>()),
      routines_(std::make_unique<RoutineRunner>()),
      physics_(std::make_unique<PhysicsWorld>()),
      scenes_(std::make_unique<SceneSystem>()) {
    gCurrent = this;
    hooks_.reserve(8);
    Random::InitState(0);
    Debug::SetLogFile(platform_.persistentDataPath() + "/skorbit.log");
}

// Scenes are destroyed while this engine is still current and its services exist, since teardown
// callbacks may reach them through Current().
Engine::~Engine() {
    shuttingDown_ = true;
    scenes_->DestroyAll(*lifecycle_);
    routines_->Clear();
    scheduler_->Clear();
    if (prefs_) prefs_.reset();
    // An engine that is not the current one leaves the binding alone.
    if (gCurrent == this) gCurrent = previous_;
    // The log file is closed only when no engine is left to write to it.
    if (!gCurrent) Debug::SetLogFile("");
}

Engine* Engine::Current() {
    return gCurrent;
}

PrefsStore& Engine::prefs() {
    if (!prefs_) prefs_ = std::make_unique<PrefsStore>(platform_.persistentDataPath());
    return *prefs_;
}

int Engine::AddQuitConfirmation(std::function<bool()> handler) {
    const int id = nextQuitHandlerId_++;
    quitHandlers_.push_back(QuitHandler{id, std::move(handler)});
    return id;
}

void Engine::RemoveQuitConfirmation(int id) {
    std::erase_if(quitHandlers_, [id](const QuitHandler& h) { return h.id == id; });
}

void Engine::AddFrameHook(FrameHook* hook) {
    // Null and repeated hooks are ignored, so a hook runs once per pass however often it is added.
    if (hook && std::find(hooks_.begin(), hooks_.end(), hook) == hooks_.end()) hooks_.push_back(hook);
}

void Engine::RemoveFrameHook(FrameHook* hook) {
    std::erase(hooks_, hook);
}

void Engine::AdvanceClock(float realDt) {
    TimeState& t = time_;
    // Caps a long stall and turns a negative step into 0. With a maximum of 0.25 and a timeScale
    // of 0.5, a realDt of 1 gives an unscaled step of 0.25 and a deltaTime of 0.125.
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
    // Must precede Poll, which fills in this frame's input.
    input_.BeginFrame();
    platform_.Poll(time_.unscaledDeltaTime, input_, notices);
    for (int i = 0; i < notices.count; ++i) {
        switch (notices.items[static_cast<size_t>(i)]) {
            case PlatformNotices::Kind::Pause:
                lifecycle_->BroadcastPause(true);
                break;
            case PlatformNotices::Kind::Resume:
                lifecycle_->BroadcastPause(false);
                break;
            case PlatformNotices::Kind::Quit:
                // Only marks the request; the frame still runs to its end, where Tick handles it.
                RequestQuit();
                break;
        }
    }
}

void Engine::RunFixedSteps() {
    TimeState& t = time_;
    const double step = static_cast<double>(t.fixedDeltaTime);
    // A little slack so that steps of exactly fixedDeltaTime never lose a step to rounding.
    const double slack = step * 1e-4;
    int steps = 0;
    // Bounds the work of one frame: a maximumDeltaTime of 0.25 with a step of 0.1 allows int(2.5)
    // + 1 = 3 steps.
    const int maxSteps = static_cast<int>(t.maximumDeltaTime / t.fixedDeltaTime) + 1;
    while (t.fixedAccumulator + slack >= step && steps < maxSteps) {
        t.fixedAccumulator -= step;
        t.fixedTime += step;
        ++steps;
        // Covers both the callbacks and the physics step, so code called from either can tell it
        // is in a fixed step.
        t.inFixedStep = true;
        lifecycle_->RunFixedUpdate();
        physics_->Step(t.fixedDeltaTime);
        t.inFixedStep = false;
    }
    // The slack can admit a step slightly early and leave a tiny negative remainder.
    if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;
    if (steps == maxSteps && t.fixedAccumulator > step) t.fixedAccumulator = 0;  // never spiral
}

void Engine::Tick(float realDt) {
    if (quitRequested_) return;
    AdvanceClock(realDt);
    HandlePlatformNotices();
    // Indexed because a hook may add another, and a growing vector would invalidate iterators.
    for (size_t i = 0; i < hooks_.size(); ++i) hooks_[i]->EarlyUpdate();

    lifecycle_->RunStarts();
    physics_->SettleNew();
    RunFixedSteps();
    // Lets behaviours created during the fixed steps start before their first update.
    lifecycle_->RunStarts();

    lifecycle_->RunUpdate();
    scheduler_->RunDue(time_.time);
    lifecycle_->RunDelayedDestroys(time_.time);
    routines_->ResumeDue(time_.time, time_.unscaledTime, time_.frameCount);
    lifecycle_->RunLateUpdate();

    for (size_t i = 0; i < hooks_.size(); ++i) hooks_[i]->Render();
    routines_->ResumeEndOfFrame();
    lifecycle_->Flush();
    // Loading waits until the frame's callbacks and the flush are done, so scenes are not swapped
    // beneath them.
    scenes_->ProcessPendingLoad(*lifecycle_, time_.frameCount);
    if (quitPending_) ProcessQuit();
}

void Engine::ProcessQuit() {
    // Cleared up front, so a held quit is not retried each frame but waits for a new request.
    quitPending_ = false;
    auto confirmed = [this] {
        bool ok = true;
        // Copy: a handler may add or remove handlers.
        std::vector<QuitHandler> handlers = quitHandlers_;
        for (auto& h : handlers)
            if (h.fn && !h.fn()) ok = false;
        return ok;
    };
    if (!confirmed()) {
        Debug::Log("[Application] Quit held by a confirmation handler");
        return;
    }
    if (!quitNotified_) {
        // Remembered across held attempts, so the broadcast goes out once.
        quitNotified_ = true;
        lifecycle_->BroadcastQuit();
        lifecycle_->Flush();
        quitPending_ = false;  // a Quit() from inside OnApplicationQuit is this same quit
        if (!confirmed()) {
            Debug::Log("[Application] Quit held by a confirmation handler");
            return;
        }
    }
    // From here on Tick returns at once, so no further frame runs.
    quitRequested_ = true;
    if (prefs_ && prefs_->dirty()) prefs_->Save();
    platform_.OnQuit();
}

}  // namespace engine
