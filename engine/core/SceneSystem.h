#pragma once
// The Engine's scenes: the registered build list, the active scene, the kept ("DontDestroyOnLoad")
// scene, the template scene, and a pending switch. Internal: game code uses SceneManager.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Lifecycle;

class SceneSystem {
public:
    SceneSystem();
    ~SceneSystem();

    int Register(std::string name, SceneManager::BuildFunction build);
    int IndexOf(std::string_view name) const;
    int count() const { return static_cast<int>(entries_.size()); }
    std::string NameAt(int buildIndex) const {
        return buildIndex >= 0 && buildIndex < count() ? entries_[static_cast<size_t>(buildIndex)].name
                                                       : std::string();
    }
    // framesToWait 0: at the end of this frame; 1: at the end of the next one.
    std::shared_ptr<AsyncOperation> RequestLoad(int buildIndex, int framesToWait, uint64_t frame);
    bool loading() const { return pending_.op != nullptr; }

    Scene& active() { return *active_; }
    Scene& kept() { return *kept_; }
    Scene& templates() { return *templates_; }

    // At the end of a frame: switches when the pending load is due.
    void ProcessPendingLoad(Lifecycle& lifecycle, uint64_t frame);
    // Engine shutdown: destroys every scene's objects.
    void DestroyAll(Lifecycle& lifecycle);

private:
    struct Entry {
        std::string name;
        SceneManager::BuildFunction build;
    };
    struct Pending {
        int index = -1;
        uint64_t dueFrame = 0;
        std::shared_ptr<AsyncOperation> op;
    };
    void Switch(Lifecycle& lifecycle, int index);

    std::vector<Entry> entries_;
    std::unique_ptr<Scene> active_, kept_, templates_;
    Pending pending_;
};

}  // namespace engine
