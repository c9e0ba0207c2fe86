/*
 * Keeps the build list and carries out scene switches in two steps. RequestLoad records one
 * pending load, and ProcessPendingLoad, called with the frame number, reports progress until the
 * load is due and allowed, then calls Switch. Switch destroys the old scene's objects, builds the
 * new scene and hands its roots to Lifecycle. A newer request replaces a pending one.
 */
#include "engine/core/SceneSystem.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace engine {

SceneSystem::SceneSystem()
    : active_(std::make_unique<Scene>("Untitled", -1, Scene::Kind::Normal)),
      kept_(std::make_unique<Scene>("DontDestroyOnLoad", -1, Scene::Kind::Kept)),
      templates_(std::make_unique<Scene>("Templates", -1, Scene::Kind::Templates)) {
    // The template scene keeps running_ false, so its objects get no callbacks.
    active_->running_ = true;
    kept_->running_ = true;
}

SceneSystem::~SceneSystem() = default;

int SceneSystem::Register(std::string name, SceneManager::BuildFunction build) {
    // A known name keeps its index, so build indexes handed out earlier stay valid.
    if (int i = IndexOf(name); i >= 0) {
        entries_[static_cast<size_t>(i)].build = std::move(build);
        return i;
    }
    entries_.push_back(Entry{std::move(name), std::move(build)});
    return static_cast<int>(entries_.size()) - 1;
}

int SceneSystem::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AsyncOperation> SceneSystem::RequestLoad(int buildIndex, int framesToWait, uint64_t frame) {
    if (buildIndex < 0 || buildIndex >= count()) {
        Debug::LogError("[SceneManager] Scene with build index " + std::to_string(buildIndex) +
                        " is not registered");
        return nullptr;
    }
    if (pending_.op) {
        // Code that polls isDone on the old operation would otherwise wait for ever.
        pending_.op->isDone = true;  // replaced by the newer request
    }
    pending_.index = buildIndex;
    // A request in frame 10 with framesToWait 1 is due in frame 11; the call for frame 10 sets
    // progress to 0.5 and returns.
    pending_.dueFrame = frame + static_cast<uint64_t>(framesToWait);
    pending_.op = std::make_shared<AsyncOperation>();
    return pending_.op;
}

void SceneSystem::ProcessPendingLoad(Lifecycle& lifecycle, uint64_t frame) {
    if (!pending_.op) return;
    if (frame < pending_.dueFrame) {
        pending_.op->progress = 0.5f;
        return;
    }
    if (!pending_.op->allowSceneActivation) {
        pending_.op->progress = 0.9f;
        return;
    }
    std::shared_ptr<AsyncOperation> op = std::move(pending_.op);
    const int index = pending_.index;
    // Cleared before the switch, so a load requested while the new scene is built or awoken is
    // kept for a later call.
    pending_ = Pending{};
    Switch(lifecycle, index);
    op->progress = 1;
    op->isDone = true;
}

void SceneSystem::Switch(Lifecycle& lifecycle, int index) {
    lifecycle.DestroyScene(*active_);
    const Entry& entry = entries_[static_cast<size_t>(index)];
    active_ = std::make_unique<Scene>(entry.name, index, Scene::Kind::Normal);
    // Built first, woken together: every reference the builder sets is in place before any Awake.
    if (entry.build) entry.build(*active_);
    active_->running_ = true;
    // Indexed with a fresh size each round, because callbacks may add roots and reallocate the
    // vector.
    for (size_t i = 0; i < active_->roots_.size(); ++i) lifecycle.Refresh(*active_->roots_[i]);
}

void SceneSystem::DestroyAll(Lifecycle& lifecycle) {
    // A load still pending is dropped first, so it cannot bring in a new scene afterwards.
    pending_ = Pending{};
    lifecycle.DestroyScene(*active_);
    lifecycle.DestroyScene(*kept_);
    lifecycle.DestroyScene(*templates_);
}

}  // namespace engine
