#pragma once
// A set of root objects that is loaded and unloaded as one. The engine keeps the active scene, the
// "DontDestroyOnLoad" scene (objects kept across loads) and a scene that holds the templates and never
// runs.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    enum class Kind { Normal, Kept, Templates };

    Scene(std::string name, int buildIndex, Kind kind);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // Position in the registration order; -1 for the engine's own scenes.
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return running_; }
    Kind kind() const { return kind_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    GameObject* GetRoot(int index) const { return roots_[static_cast<size_t>(index)].get(); }
    void GetRootGameObjects(std::vector<GameObject*>& out) const;

private:
    friend class GameObject;
    friend class SceneSystem;
    friend class Lifecycle;
    friend class Transform;

    std::string name_;
    int buildIndex_;
    Kind kind_;
    bool running_ = false;  // callbacks run for its objects
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
