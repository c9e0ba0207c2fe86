#pragma once
// A named, tagged node of a scene: owns its components (the first is always its Transform) and its
// child objects. Objects are made by GameObject::Create / CreateTemplate / Instantiate and removed by
// Destroy; never delete one yourself. Raw pointers stay valid until the end of the frame in which the
// object was destroyed; keep ObjectRef handles for anything held longer.
//
// activeInHierarchy() is activeSelf of the object and all its parents. Callbacks (Awake, OnEnable...) run
// only for objects in a running scene: templates (CreateTemplate) sit outside every scene and never run.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Behaviour;

class GameObject final : public Object {
public:
    // A new active root object at the origin in the active scene (or the scene being built).
    static GameObject* Create(std::string name = "GameObject");
    // A new root object kept outside every scene, to be copied with Instantiate (a prefab). Lives as long
    // as the Engine unless destroyed; register it with Resources::RegisterTemplate to load it by path.
    static GameObject* CreateTemplate(std::string name);

    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    Transform& transform() const { return *transform_; }

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    // Adds a component; on an active object in a running scene its Awake and OnEnable run at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
        static_assert(!std::is_same_v<T, Transform>, "every GameObject already has its Transform");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed() && ComponentType::Is<T>(*c)) return ComponentType::As<T>(c.get());
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (!c->destroyed() && ComponentType::Is<T>(*c)) out.push_back(ComponentType::As<T>(c.get()));
    }
    // Depth first, this object first; inactive objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents<T>(out);
        for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* childAt(int index) const { return children_[static_cast<size_t>(index)].get(); }

    int componentCount() const { return static_cast<int>(components_.size()); }
    // Changes (to a value no object had before) whenever a component is added, destroyed or removed, so
    // that what a system found among the components can be kept until then.
    uint64_t componentsStamp() const { return componentsStamp_; }
    Component* componentAt(int index) const { return components_[static_cast<size_t>(index)].get(); }

    // Calls the named method (see SK_METHODS) on every behaviour here; false and a log line when none has it.
    bool SendMessage(std::string_view method);

    Scene* scene() const { return scene_; }
    bool isTemplate() const;
    ObjectRef<GameObject> ref() { return ObjectRef<GameObject>(this); }

private:
    friend class Transform;
    friend class Behaviour;
    friend class Lifecycle;
    friend class SceneSystem;
    friend class Scene;

    GameObject(std::string name, Scene* scene);
    void AttachComponent(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> DetachFromOwner();
    void AttachTo(std::unique_ptr<GameObject> self, GameObject* parent, Scene* scene, int index = -1);
    void SetSceneRecursive(Scene* scene);
    bool live() const { return live_; }
    void ComponentsChanged();

    std::string name_;
    std::string tag_ = "Untagged";
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    uint64_t componentsStamp_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool live_ = false;  // active in a running scene and not destroyed: callbacks have run
};

// Destroys the object (and its children) at the end of the frame, or after delaySeconds of scaled
// time. Its handles read as empty from the moment the destruction takes effect.
void Destroy(GameObject* object, float delaySeconds = 0);
// Removes one component at the end of the frame (a Transform cannot be removed).
void Destroy(Component* component, float delaySeconds = 0);

// Deep copy of a template or scene object, a new root in the active scene (or under parent). The copy
// is active exactly when the original's activeSelf is; its Awake/OnEnable run once it is complete.
// The root copy is named like the original with "(Clone)" appended; children keep their names.
GameObject* Instantiate(const GameObject& original);
GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject& original, Vector3 position, float rotationZ,
                        Transform* parent = nullptr);

// Moves the object's root into the scene that survives scene loads.
void DontDestroyOnLoad(GameObject* object);

// First active object (in the loaded scenes, then the kept ones) named so, or nullptr.
GameObject* Find(std::string_view name);
// Every active object with this tag, in hierarchy order.
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);

// Calls fn(GameObject&) for every object of the active scene (also while it is being built) and of the
// kept scene, depth first; fn returns true to stop.
bool ForEachGameObject(bool includeInactive, bool (*fn)(GameObject&, void*), void* context);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    ForEachGameObject(
        includeInactive,
        [](GameObject& go, void* ctx) {
            T* t = go.GetComponent<T>();
            if (!t) return false;
            *static_cast<T**>(ctx) = t;
            return true;
        },
        &found);
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    ForEachGameObject(
        includeInactive,
        [](GameObject& go, void* ctx) {
            go.GetComponents<T>(*static_cast<std::vector<T*>*>(ctx));
            return false;
        },
        &found);
    return found;
}

// Component helpers that need the full GameObject.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    gameObject_->GetComponentsInChildren<T>(out, includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
