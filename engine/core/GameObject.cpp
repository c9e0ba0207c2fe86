/*
 * Maintains the ownership tree of scenes, objects and components, and leaves activation,
 * destruction and copying to the current engine's Lifecycle. An attached object is held by one
 * list, either its parent's children or its scene's roots; DetachFromOwner takes it out and
 * AttachTo puts it in and passes the scene down the subtree. Creation therefore attaches first and
 * refreshes the lifecycle afterwards. Searches share one depth-first walk that takes a plain
 * function pointer and a context.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/CoreServices.h"
#include "engine/core/Debug.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"

namespace engine {

namespace {
CoreServices* RequireEngine(const char* what) {
    CoreServices* e = CoreServices::Current();
    if (!e) Debug::LogError(std::string("[GameObject] ") + what + " needs a running Engine");
    return e;
}
}  // namespace

// The Transform goes in directly, without AttachComponent and its OnAttached call, which keeps it
// at index 0. The scene is only recorded here; the object joins that scene's roots when the caller
// runs AttachTo.
GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    transform_->gameObject_ = this;
    components_.push_back(std::move(t));
    ComponentsChanged();
}

void GameObject::ComponentsChanged() {
    // One counter serves all objects, so a stamp is never reused, even by a later object at the
    // same address. It is not atomic: objects and components must be created on one thread.
    static uint64_t last = 0;
    componentsStamp_ = ++last;
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    CoreServices* e = RequireEngine("Create");
    if (!e) return nullptr;
    Scene& scene = e->scenes().active();
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<GameObject> go(new GameObject(std::move(name), &scene));
    GameObject* raw = go.get();
    raw->AttachTo(std::move(go), nullptr, &scene);
    e->lifecycle().Refresh(*raw);
    return raw;
}

// Unlike Create, this does not call Refresh, so the lifecycle is not told of the new object and
// activeInHierarchy_ keeps its initial true.
GameObject* GameObject::CreateTemplate(std::string name) {
    CoreServices* e = RequireEngine("CreateTemplate");
    if (!e) return nullptr;
    Scene& scene = e->scenes().templates();
    std::unique_ptr<GameObject> go(new GameObject(std::move(name), &scene));
    GameObject* raw = go.get();
    raw->AttachTo(std::move(go), nullptr, &scene);
    return raw;
}

bool GameObject::isTemplate() const {
    return scene_ && scene_->kind() == Scene::Kind::Templates;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed()) return;
    activeSelf_ = active;
    // The lifecycle works out the effective state when an engine exists. Otherwise it is computed
    // here: switching on an object under an inactive parent sets activeSelf_ to true but leaves
    // activeInHierarchy_ false.
    if (CoreServices* e = CoreServices::Current())
        e->lifecycle().Refresh(*this);
    else
        activeInHierarchy_ = active && (!parent_ || parent_->activeInHierarchy_);
}

// The order matters: the back pointer and the list entry are in place before OnAttached, so that
// hook can already reach its object and be found by GetComponent. The lifecycle hears of a
// behaviour last, once it is fully attached.
void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    ComponentsChanged();
    raw->OnAttached();
    if (raw->isBehaviour())
        if (CoreServices* e = CoreServices::Current())
            e->lifecycle().BehaviourAttached(static_cast<Behaviour&>(*raw));
}

// The returned pointer is the object's sole owner, so dropping it deletes the object and its
// subtree. The result is null when no list holds the object. scene_ keeps its old value until
// AttachTo sets it.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    // Must be chosen before parent_ is cleared, or a child would be looked for among the scene's
    // roots.
    std::vector<std::unique_ptr<GameObject>>* owner =
        parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    parent_ = nullptr;
    if (!owner) return nullptr;
    auto it = std::find_if(owner->begin(), owner->end(), [this](const auto& p) { return p.get() == this; });
    if (it == owner->end()) return nullptr;
    std::unique_ptr<GameObject> self = std::move(*it);
    owner->erase(it);
    return self;
}

// A parent overrides the scene argument; without one, scene must not be null. In a list of 3,
// index 0 inserts in front and index 3 at the end, while -1 or 4 appends.
void GameObject::AttachTo(std::unique_ptr<GameObject> self, GameObject* parent, Scene* scene, int index) {
    parent_ = parent;
    if (parent) scene = parent->scene_;
    auto& owner = parent ? parent->children_ : scene->roots_;
    if (index < 0 || index > static_cast<int>(owner.size()))
        owner.push_back(std::move(self));
    else
        owner.insert(owner.begin() + index, std::move(self));
    SetSceneRecursive(scene);
    transform_->MarkDirty();
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

bool GameObject::SendMessage(std::string_view method) {
    bool handled = false;
    // Goes by index and reads the size again each round because a called method may add
    // components, which can reallocate the list and would break iterators. Components added this
    // way get the message too.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // CallMethod stands left of the ||, so every live behaviour is called even after one has
        // handled the message; swapped, the first success would silence the rest.
        if (c->isBehaviour() && !c->destroyed())
            handled = static_cast<Behaviour*>(c)->CallMethod(method) || handled;
    }
    if (!handled)
        Debug::LogWarning("SendMessage " + std::string(method) + " has no receiver! (" + name_ + ")");
    return handled;
}

// Without a current engine this does nothing, and the object stays with its owner.
void Destroy(GameObject* object, float delaySeconds) {
    if (CoreServices* e = CoreServices::Current()) e->lifecycle().Destroy(object, delaySeconds);
}

void Destroy(Component* component, float delaySeconds) {
    if (CoreServices* e = CoreServices::Current()) e->lifecycle().Destroy(component, delaySeconds);
}

GameObject* Instantiate(const GameObject& original) {
    CoreServices* e = RequireEngine("Instantiate");
    return e ? e->lifecycle().Instantiate(original, nullptr, false, nullptr, nullptr) : nullptr;
}

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    CoreServices* e = RequireEngine("Instantiate");
    return e ? e->lifecycle().Instantiate(original, parent, worldPositionStays, nullptr, nullptr) : nullptr;
}

GameObject* Instantiate(const GameObject& original, Vector3 position, float rotationZ, Transform* parent) {
    CoreServices* e = RequireEngine("Instantiate");
    // Passes pointers to this call's own parameters, so they are valid only until Instantiate
    // returns. The other overloads pass null for both, meaning no position or rotation is given.
    return e ? e->lifecycle().Instantiate(original, parent, false, &position, &rotationZ) : nullptr;
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (CoreServices* e = CoreServices::Current()) e->lifecycle().MakeKept(*object);
}

namespace {
// Visits an object before its children, and true ends the whole walk. A destroyed object, or an
// inactive one unless includeInactive is set, hides its entire subtree.
bool Walk(GameObject& go, bool includeInactive, bool (*fn)(GameObject&, void*), void* ctx) {
    if (go.destroyed() || (!includeInactive && !go.activeInHierarchy())) return false;
    if (fn(go, ctx)) return true;
    for (int i = 0; i < go.childCount(); ++i)
        if (Walk(*go.childAt(i), includeInactive, fn, ctx)) return true;
    return false;
}
}  // namespace

bool ForEachGameObject(bool includeInactive, bool (*fn)(GameObject&, void*), void* context) {
    CoreServices* e = CoreServices::Current();
    if (!e) return false;
    // The active scene counts while its builder still runs, so a lookup there finds what it made so far.
    for (Scene* scene : {&e->scenes().active(), &e->scenes().kept()}) {
        for (int i = 0; i < scene->rootCount(); ++i)
            if (Walk(*scene->GetRoot(i), includeInactive, fn, context)) return true;
    }
    return false;
}

GameObject* Find(std::string_view name) {
    struct Ctx {
        std::string_view name;
        GameObject* found = nullptr;
    } ctx{name};
    // The lambda captures nothing so that it converts to a function pointer; the name and the
    // result travel through ctx instead.
    ForEachGameObject(
        false,
        [](GameObject& go, void* c) {
            auto* x = static_cast<Ctx*>(c);
            if (go.name() != x->name) return false;
            x->found = &go;
            return true;
        },
        &ctx);
    return ctx.found;
}

// Appends to out without clearing it, so a caller reusing a vector must empty it first. The
// callback returns false throughout so that the walk covers both scenes.
void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
    struct Ctx {
        std::string_view tag;
        std::vector<GameObject*>* out;
    } ctx{tag, &out};
    ForEachGameObject(
        false,
        [](GameObject& go, void* c) {
            auto* x = static_cast<Ctx*>(c);
            if (go.CompareTag(x->tag)) x->out->push_back(&go);
            return false;
        },
        &ctx);
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    FindGameObjectsWithTag(tag, out);
    return out;
}

}  // namespace engine
