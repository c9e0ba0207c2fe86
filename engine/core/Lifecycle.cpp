/*
 * Decides when behaviours get their callbacks and when objects are freed. Refresh compares the
 * state an object should have with its stored live_ flag and passes changes to Wake or Disable;
 * Wake enters behaviours in the per-frame list and the start queue. Destroy only marks and queues,
 * and Flush later runs the last callbacks, frees the memory and closes the gaps in the list.
 * Callbacks such as Awake or OnDestroy may change the tree and these lists, so the loops that run
 * them go by index, not by iterator.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/CoreServices.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/TimeState.h"

namespace engine {

namespace {
// Walks up the parents from go; an object counts as part of its own subtree.
bool InSubtree(const GameObject* go, const GameObject* root) {
    for (const GameObject* o = go; o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        if (o == root) return true;
    return false;
}
void StopTimers(Behaviour& b) {
    if (CoreServices* e = CoreServices::Current()) {
        e->routines().StopAll(&b);
        e->scheduler().CancelAll(&b);
    }
}
}  // namespace

Lifecycle::Lifecycle() {
    behaviours_.reserve(2048);
    startQueue_.reserve(256);
    doomedObjects_.reserve(128);
    doomedComponents_.reserve(32);
    delayed_.reserve(64);
}

// Runs no callbacks. The parent's flag is set before the recursion because each child reads it.
void Lifecycle::RefreshFlags(GameObject& go) {
    go.activeInHierarchy_ = go.activeSelf_ && (!go.parent_ || go.parent_->activeInHierarchy_);
    for (auto& child : go.children_) RefreshFlags(*child);
}

// Flags are settled for the whole tree first, so a callback in the second pass finds up-to-date
// activeInHierarchy values on objects not yet visited.
void Lifecycle::Refresh(GameObject& root) {
    RefreshFlags(root);
    RefreshObject(root);
}

void Lifecycle::RefreshObject(GameObject& go) {
    // Being destroyed alone makes the target false; TearDown relies on this to get OnDisable
    // called.
    const bool target = go.activeInHierarchy_ && go.scene_ && go.scene_->running_ && !go.destroyed();
    if (target != go.live_) {
        // Stored before the callbacks run, so a nested Refresh compares against the new state and
        // does not repeat the work.
        go.live_ = target;
        for (size_t i = 0; i < go.components_.size(); ++i) {
            Component* c = go.components_[i].get();
            if (!c->isBehaviour()) continue;
            auto& b = static_cast<Behaviour&>(*c);
            if (target) {
                if (!go.live_) break;  // a callback deactivated the object again; that call did the rest
                Wake(b);
            } else {
                if (go.live_) break;
                Disable(b);
                // Also reaches behaviours that were already disabled, for which Disable returns
                // early. Switching enabled_ off goes through EnabledChanged and does not pass
                // here.
                StopTimers(b);
            }
        }
    }
    for (size_t i = 0; i < go.children_.size(); ++i) RefreshObject(*go.children_[i]);
}

// Awake runs once, even for a behaviour that is not enabled; the enabling half can run many times.
void Lifecycle::Wake(Behaviour& b) {
    if (b.destroyed()) return;
    if (!b.awoken_) {
        // Set before Awake, so that a nested Wake cannot call it again.
        b.awoken_ = true;
        b.registryIndex_ = static_cast<int32_t>(behaviours_.size());
        behaviours_.push_back(&b);
        b.Awake();
    }
    // Checked after Awake, which may have disabled or destroyed the behaviour or deactivated its
    // object.
    if (b.enabled_ && !b.live_ && b.gameObject().live_ && !b.destroyed()) {
        b.live_ = true;
        // startQueued_ keeps a behaviour that is toggled several times before its Start from being
        // queued twice.
        if (!b.started_ && !b.startQueued_) {
            b.startQueued_ = true;
            startQueue_.emplace_back(&b);
        }
        b.OnEnableInternal();
        b.OnEnable();
    }
}

void Lifecycle::Disable(Behaviour& b) {
    if (!b.live_) return;
    // Cleared first, so a nested Disable from OnDisable returns at once.
    b.live_ = false;
    b.OnDisableInternal();
    b.OnDisable();
}

void Lifecycle::BehaviourAttached(Behaviour& b) {
    if (b.gameObject().live_) Wake(b);
}

void Lifecycle::EnabledChanged(Behaviour& b) {
    if (b.enabled_) {
        if (b.gameObject().live_) Wake(b);
    } else {
        Disable(b);
    }
}

void Lifecycle::RunStarts() {
    // The size is read on every round, so behaviours queued by a Start get theirs in the same
    // call.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i].get();
        if (!b) continue;
        b->startQueued_ = false;
        // One that was disabled while waiting loses its place without being started; the next Wake
        // queues it again.
        if (b->live_ && !b->started_) {
            b->started_ = true;
            b->Start();
        }
    }
    startQueue_.clear();
}

void Lifecycle::RunFixedUpdate() {
    // The count is fixed up front: behaviours that awake during the pass wait for the next one.
    // Indexing stays valid if the vector grows, and null entries are those unregistered since the
    // last Compact. RunUpdate and RunLateUpdate work alike.
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->live_ && b->started_ && !b->destroyed()) b->FixedUpdate();
    }
}

void Lifecycle::RunUpdate() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->live_ && b->started_ && !b->destroyed()) b->Update();
    }
}

void Lifecycle::RunLateUpdate() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->live_ && b->started_ && !b->destroyed()) b->LateUpdate();
    }
}

void Lifecycle::BroadcastPause(bool paused) {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        // Tests the object's live_, not the behaviour's, so disabled and not yet started
        // behaviours are told as well.
        if (b && b->gameObject().live_ && !b->destroyed()) b->OnApplicationPause(paused);
    }
}

void Lifecycle::BroadcastQuit() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->gameObject().live_ && !b->destroyed()) b->OnApplicationQuit();
    }
}

// Marks at once, long before the memory goes, so destroyed() is true for the whole tree as soon as
// Destroy returns.
void Lifecycle::MarkTree(GameObject& go) {
    go.MarkDestroyed();
    for (auto& c : go.components_) c->MarkDestroyed();
    go.ComponentsChanged();
    for (auto& child : go.children_) MarkTree(*child);
}

void Lifecycle::Destroy(GameObject* object, float delaySeconds) {
    // Keeps an object from being queued twice. A child destroyed after its parent stops here,
    // already marked by MarkTree; a child destroyed first is queued ahead of its parent and so is
    // detached and freed before it.
    if (!object || object->destroyed()) return;
    if (delaySeconds > 0) {
        // Holds a weak reference and an absolute time: a delay of 2 s asked for at 10 s is due at
        // 12 s. If the object dies earlier, the reference resolves to null and nothing is
        // destroyed twice.
        delayed_.push_back(Delayed{object, {}, Time::timeAsDouble() + delaySeconds});
        return;
    }
    MarkTree(*object);
    doomedObjects_.push_back(object);
}

void Lifecycle::Destroy(Component* component, float delaySeconds) {
    if (!component || component->destroyed()) return;
    if (dynamic_cast<Transform*>(component)) {
        Debug::LogError(
            "[Destroy] A Transform cannot be removed from its GameObject; destroy the GameObject");
        return;
    }
    if (delaySeconds > 0) {
        delayed_.push_back(Delayed{{}, component, Time::timeAsDouble() + delaySeconds});
        return;
    }
    component->MarkDestroyed();
    component->gameObject().ComponentsChanged();
    doomedComponents_.push_back(component);
}

void Lifecycle::RunDelayedDestroys(double now) {
    if (delayed_.empty()) return;
    bool any = false;
    for (size_t i = 0; i < delayed_.size(); ++i) {
        Delayed& d = delayed_[i];
        // The slack lets an entry due a hair after now count as due.
        if (d.due > now + TimeState::kDueSlack) continue;
        any = true;
        if (GameObject* go = d.object.get()) Destroy(go, 0);
        if (Component* c = d.component.get()) Destroy(c, 0);
        d.object.reset();
        d.component.reset();
    }
    if (any) std::erase_if(delayed_, [](const Delayed& d) { return !d.object && !d.component; });
}

// Leaves a null instead of erasing, which would shift entries under a running loop and falsify the
// registryIndex_ of later behaviours. A negative index means never awoken or already removed, so a
// second call does nothing.
void Lifecycle::Unregister(Behaviour& b) {
    if (b.registryIndex_ < 0) return;
    behaviours_[static_cast<size_t>(b.registryIndex_)] = nullptr;
    b.registryIndex_ = -1;
    ++holes_;
}

// Parents get OnDestroy before their children, and behaviours that never awoke get none.
void Lifecycle::DestroyCallbacks(GameObject& go) {
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component* c = go.components_[i].get();
        if (!c->isBehaviour()) continue;
        auto& b = static_cast<Behaviour&>(*c);
        StopTimers(b);
        if (b.awoken_) b.OnDestroy();
        StopTimers(b);  // OnDestroy may have started something
        Unregister(b);
    }
    for (size_t i = 0; i < go.children_.size(); ++i) DestroyCallbacks(*go.children_[i]);
}

// Expects a tree marked by MarkTree. The order matters: OnDisable, then OnDestroy, and the memory
// last.
void Lifecycle::TearDown(GameObject& go) {
    RefreshObject(go);  // destroyed: OnDisable for whatever was live
    DestroyCallbacks(go);
    // Components queued on their own that belong to this tree are freed with it; clearing their
    // entries keeps Flush from using dangling pointers.
    for (auto& c : doomedComponents_)
        if (c && InSubtree(&c->gameObject(), &go)) c = nullptr;
    std::unique_ptr<GameObject> owned = go.DetachFromOwner();
    owned.reset();
}

void Lifecycle::RemoveComponentNow(Component& c) {
    GameObject& go = c.gameObject();
    if (c.isBehaviour()) {
        auto& b = static_cast<Behaviour&>(c);
        Disable(b);
        StopTimers(b);
        if (b.awoken_) b.OnDestroy();
        StopTimers(b);
        Unregister(b);
    }
    // Searched only now because the callbacks above may have changed components_. The erase frees
    // c, so neither c nor b may be used after it.
    auto it = std::find_if(go.components_.begin(), go.components_.end(),
                           [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != go.components_.end()) go.components_.erase(it);
    go.ComponentsChanged();
}

// Repeats until both queues are empty, since OnDisable and OnDestroy may destroy more. Must not be
// called from inside a per-frame pass: Compact shrinks the list while that loop still counts to
// the old size.
void Lifecycle::Flush() {
    while (!doomedComponents_.empty() || !doomedObjects_.empty()) {
        for (size_t i = 0; i < doomedComponents_.size(); ++i)
            if (Component* c = doomedComponents_[i]) {
                doomedComponents_[i] = nullptr;
                RemoveComponentNow(*c);
            }
        doomedComponents_.clear();
        for (size_t i = 0; i < doomedObjects_.size(); ++i) TearDown(*doomedObjects_[i]);
        doomedObjects_.clear();
    }
    Compact();
}

void Lifecycle::DestroyScene(Scene& scene) {
    // OnDestroy handlers may make new objects in the same scene; give those their turn too.
    for (int pass = 0; pass < 16 && !scene.roots_.empty(); ++pass) {
        for (size_t i = 0; i < scene.roots_.size(); ++i) Destroy(scene.roots_[i].get(), 0);
        Flush();
    }
    if (!scene.roots_.empty()) {
        Debug::LogError("[Scene] Objects kept being made while '" + scene.name() +
                        "' was unloaded; dropping them");
        const bool wasRunning = scene.running_;
        scene.running_ = false;  // no more callbacks: only forget them
        for (size_t i = 0; i < scene.roots_.size(); ++i) {
            MarkTree(*scene.roots_[i]);
            ForgetTree(*scene.roots_[i]);
        }
        scene.roots_.clear();
        scene.running_ = wasRunning;
    }
}

// Takes behaviours off the books without OnDisable or OnDestroy. Unregister is essential: the
// caller frees the tree next, and behaviours_ would be left with dangling pointers.
void Lifecycle::ForgetTree(GameObject& go) {
    for (auto& c : go.components_)
        if (c->isBehaviour()) {
            auto& b = static_cast<Behaviour&>(*c);
            if (b.live_) b.OnDisableInternal();
            b.live_ = false;
            StopTimers(b);
            Unregister(b);
        }
    for (auto& child : go.children_) ForgetTree(*child);
}

// Keeps the order, and so the order of callbacks: {A, null, C} becomes {A, C}, with C's
// registryIndex_ going from 2 to 1.
void Lifecycle::Compact() {
    if (holes_ == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < behaviours_.size(); ++r) {
        if (Behaviour* b = behaviours_[r]) {
            b->registryIndex_ = static_cast<int32_t>(w);
            behaviours_[w++] = b;
        }
    }
    behaviours_.resize(w);
    holes_ = 0;
}

}  // namespace engine

namespace engine {

// Copies the tree without waking it; Instantiate does that once the copy is in place. Destroyed
// components and children are left out.
std::unique_ptr<GameObject> Lifecycle::CloneTree(const GameObject& source, Scene* scene) {
    std::unique_ptr<GameObject> copy(new GameObject(source.name_, scene));
    copy->tag_ = source.tag_;
    copy->activeSelf_ = source.activeSelf_;
    Transform& t = *copy->transform_;
    const Transform& st = *source.transform_;
    t.localPosition_ = st.localPosition_;
    t.localRotation_ = st.localRotation_;
    t.localScale_ = st.localScale_;
    // Starts at 1 because the copy already has its own transform_, filled in above.
    for (size_t i = 1; i < source.components_.size(); ++i) {
        const Component& c = *source.components_[i];
        if (c.destroyed()) continue;
        std::unique_ptr<Component> clone = c.Clone();
        // The owner is set before OnAttached, so the component can reach its object from there.
        clone->gameObject_ = copy.get();
        Component* raw = clone.get();
        copy->components_.push_back(std::move(clone));
        copy->ComponentsChanged();
        raw->OnAttached();
    }
    for (const auto& child : source.children_) {
        if (child->destroyed()) continue;
        std::unique_ptr<GameObject> c = CloneTree(*child, scene);
        c->parent_ = copy.get();
        copy->children_.push_back(std::move(c));
    }
    return copy;
}

GameObject* Lifecycle::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays,
                                   const Vector3* position, const float* rotationZ) {
    CoreServices* e = CoreServices::Current();
    if (!e) return nullptr;
    // A destroyed parent counts as none, and the copy becomes a root of the active scene.
    if (parent && parent->gameObject().destroyed()) parent = nullptr;
    Scene* scene = parent ? parent->gameObject().scene_ : &e->scenes().active();
    std::unique_ptr<GameObject> copy = CloneTree(original, scene);
    GameObject* raw = copy.get();
    raw->name_ += "(Clone)";
    raw->AttachTo(std::move(copy), parent ? &parent->gameObject() : nullptr, scene);
    // The copied local values would give another place under the new parent, so the original's
    // world position and rotation are put back. An explicit position or rotation below overrides
    // them.
    if (worldPositionStays && parent) {
        raw->transform_->setPosition(original.transform().position());
        raw->transform_->setRotationZ(original.transform().rotationZ());
    }
    if (position) raw->transform_->setPosition(*position);
    if (rotationZ) raw->transform_->setRotationZ(*rotationZ);
    // Comes last, so Awake and OnEnable see the final name, parent and placement.
    Refresh(*raw);
    return raw;
}

// Moves the whole tree, even when called for a child, because only a root can belong to the scene
// directly. Does nothing if it is there already.
void Lifecycle::MakeKept(GameObject& object) {
    CoreServices* e = CoreServices::Current();
    if (!e || object.destroyed()) return;
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    Scene& kept = e->scenes().kept();
    if (root->scene_ == &kept) return;
    if (root->isTemplate()) {
        Debug::LogWarning("[DontDestroyOnLoad] '" + root->name_ + "' is a template, not a scene object");
        return;
    }
    std::unique_ptr<GameObject> owned = root->DetachFromOwner();
    root->AttachTo(std::move(owned), nullptr, &kept);
    // Callbacks run only where the move changed an object's live state.
    Refresh(*root);
}

}  // namespace engine
