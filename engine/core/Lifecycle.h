#pragma once
// The engine's bookkeeping of behaviours: which have awoken (the per-frame lists), which wait for Start,
// what is to be destroyed; and the one place where activation changes turn into callbacks.
// Internal to the engine: game code goes through GameObject, Behaviour and Destroy.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Scene;
class Transform;

class Lifecycle {
public:
    Lifecycle();

    // Recomputes activeInHierarchy below root and runs Awake/OnEnable/OnDisable where the live state of
    // an object changed. Safe against callbacks that change the tree.
    void Refresh(GameObject& root);
    void RefreshFlags(GameObject& root);
    void BehaviourAttached(Behaviour& b);
    void EnabledChanged(Behaviour& b);

    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void BroadcastPause(bool paused);
    void BroadcastQuit();

    GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays,
                            const Vector3* position, const float* rotationZ);
    void MakeKept(GameObject& object);

    void Destroy(GameObject* object, float delaySeconds);
    void Destroy(Component* component, float delaySeconds);
    void RunDelayedDestroys(double now);
    // Removes everything destroyed so far (OnDisable, OnDestroy, then the memory).
    void Flush();
    // Destroys every root of the scene now (scene switch, engine shutdown).
    void DestroyScene(Scene& scene);

    size_t behaviourCount() const { return behaviours_.size() - holes_; }

private:
    std::unique_ptr<GameObject> CloneTree(const GameObject& source, Scene* scene);
    void RefreshObject(GameObject& go);
    void Wake(Behaviour& b);
    void Disable(Behaviour& b);
    void MarkTree(GameObject& go);
    void TearDown(GameObject& go);
    void ForgetTree(GameObject& go);
    void DestroyCallbacks(GameObject& go);
    void RemoveComponentNow(Component& c);
    void Unregister(Behaviour& b);
    void Compact();

    std::vector<Behaviour*> behaviours_;
    size_t holes_ = 0;
    std::vector<ObjectRef<Behaviour>> startQueue_;
    std::vector<GameObject*> doomedObjects_;
    std::vector<Component*> doomedComponents_;
    struct Delayed {
        ObjectRef<GameObject> object;
        ObjectRef<Component> component;
        double due;
    };
    std::vector<Delayed> delayed_;
};

}  // namespace engine
