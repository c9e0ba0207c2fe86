/*
 * Owns the core services of one engine and carries out its two ending sequences, quitting and
 * teardown. A quit passes through the confirmation handlers, which can hold it, before preferences
 * are saved; Shutdown then takes the scenes down ahead of the services they use. The preference
 * store is created on first request, so both paths allow for it being absent.
 */
#include "engine/core/CoreServices.h"

#include <algorithm>

#include "engine/core/Binding.h"
#include "engine/core/Debug.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Scheduler.h"

namespace engine {

CoreServices::CoreServices(std::string dataFolder)
    : dataFolder_(std::move(dataFolder)),
      lifecycle_(std::make_unique<Lifecycle>()),
      scheduler_(std::make_unique<Scheduler>()),
      routines_(std::make_unique<RoutineRunner>()),
      scenes_(std::make_unique<SceneSystem>()) {}

CoreServices::~CoreServices() {
    Shutdown();
}

CoreServices* CoreServices::Current() {
    return Binding<CoreServices>::current();
}

PrefsStore& CoreServices::prefs() {
    if (!prefs_) prefs_ = std::make_unique<PrefsStore>(dataFolder_);
    return *prefs_;
}

int CoreServices::AddQuitConfirmation(std::function<bool()> handler) {
    const int id = nextQuitHandlerId_++;
    quitHandlers_.push_back(QuitHandler{id, std::move(handler)});
    return id;
}

void CoreServices::RemoveQuitConfirmation(int id) {
    std::erase_if(quitHandlers_, [id](const QuitHandler& h) { return h.id == id; });
}

bool CoreServices::Confirmed() {
    bool ok = true;
    // Copy: a handler may add or remove handlers.
    std::vector<QuitHandler> handlers = quitHandlers_;
    // Every handler is asked even after one has refused; an empty function counts as consent.
    for (auto& h : handlers)
        if (h.fn && !h.fn()) ok = false;
    if (!ok) Debug::Log("[Application] Quit held by a confirmation handler");
    return ok;
}

// A refusal leaves the request cleared, so a held quit needs a new RequestQuit.
bool CoreServices::ProcessQuit() {
    quitPending_ = false;
    if (!Confirmed()) return false;
    if (!quitNotified_) {
        // Stays set if the second round refuses, so a later attempt does not broadcast the quit
        // again.
        quitNotified_ = true;
        lifecycle_->BroadcastQuit();
        lifecycle_->Flush();
        quitPending_ = false;  // a Quit() from inside OnApplicationQuit is this same quit
        if (!Confirmed()) return false;
    }
    quitRequested_ = true;
    if (prefs_ && prefs_->dirty()) prefs_->Save();
    return true;
}

void CoreServices::Shutdown() {
    // The destructor calls this too, so a second run must do nothing.
    if (shuttingDown_) return;
    shuttingDown_ = true;
    // Scenes go first because teardown callbacks may still reach the scheduler, the routines and
    // the preferences.
    scenes_->DestroyAll(*lifecycle_);
    routines_->Clear();
    scheduler_->Clear();
    prefs_.reset();
}

}  // namespace engine
