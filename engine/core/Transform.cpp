/*
 * Places objects in a tree with positions and scales in three axes but rotation about z alone.
 * Local values are what is stored; world values are a cache that setters mark dirty down the tree
 * and Refresh rebuilds on demand, parents first. Code that reads the world fields, sin_ or cos_
 * directly must call Refresh before. Reparenting and sibling order move the owning pointers
 * between the lists held by parents and scenes.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CoreServices.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// A zero scale cannot be undone, so that axis gives 0 instead of infinity or NaN.
float SafeDiv(float a, float b) {
    return b != 0 ? a / b : 0.0f;
}
}  // namespace

// Only the local placement is taken over; world values depend on the copy's own parent.
Transform::Transform(const Transform& o)
    : Component(o),
      localPosition_(o.localPosition_),
      localScale_(o.localScale_),
      localRotation_(o.localRotation_) {}

void Transform::MarkDirty() {
    // A dirty transform has dirty descendants, because Refresh cleans parents before children; so
    // the walk can stop here. Several changes without a read in between raise version_ once.
    if (dirty_) return;
    dirty_ = true;
    ++version_;
    for (auto& child : gameObject().children_) child->transform_->MarkDirty();
}

void Transform::Refresh() const {
    if (!dirty_) return;
    const GameObject* parent = gameObject().parent_;
    if (!parent) {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    } else {
        const Transform& p = *parent->transform_;
        p.Refresh();
        // Scale, then rotation, then the parent's position. With a parent at (10, 0), turned 90
        // degrees and scaled by 2, local (1, 0) becomes (2, 0), then (0, 2), and lands at (10, 2).
        Vector3 s = Vector3::Scale(p.worldScale_, localPosition_);
        worldPosition_ =
            p.worldPosition_ + Vector3(p.cos_ * s.x - p.sin_ * s.y, p.sin_ * s.x + p.cos_ * s.y, s.z);
        worldRotation_ = p.worldRotation_ + localRotation_;
        worldScale_ = Vector3::Scale(p.worldScale_, localScale_);
    }
    // Sine and cosine are recomputed only when the angle changed, so moving or scaling alone does
    // not pay for them.
    if (worldRotation_ != trigRotation_) {
        const float rad = worldRotation_ * Mathf::Deg2Rad;
        sin_ = std::sin(rad);
        cos_ = std::cos(rad);
        trigRotation_ = worldRotation_;
    }
    dirty_ = false;
}

void Transform::setPosition(Vector3 p) {
    if (Transform* parent = this->parent()) {
        localPosition_ = parent->InverseTransformPoint(p);
        MarkDirty();
        return;
    }
    localPosition_ = p;
    // The children are dirty already too, so nothing needs marking.
    if (dirty_) return;  // the next read recomputes it all
    // A root's world position is its own: the rest of the cached placement stays right, so moving the
    // many things that move every frame costs no recomputation.
    worldPosition_ = p;
    ++version_;
    for (auto& child : gameObject().children_) child->transform_->MarkDirty();
}

void Transform::setLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}

float Transform::rotationZ() const {
    Refresh();
    return worldRotation_;
}

void Transform::setRotationZ(float degrees) {
    Transform* parent = this->parent();
    // World angle minus the parent's: 90 degrees under a parent at 30 stores 60.
    localRotation_ = parent ? degrees - parent->rotationZ() : degrees;
    MarkDirty();
}

void Transform::setLocalRotationZ(float degrees) {
    localRotation_ = degrees;
    MarkDirty();
}

void Transform::setLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::lossyScale() const {
    Refresh();
    return worldScale_;
}

Vector3 Transform::up() const {
    Refresh();
    // The local y axis after rotation: at 90 degrees it points to (-1, 0, 0).
    return {-sin_, cos_, 0};
}

Vector3 Transform::right() const {
    Refresh();
    return {cos_, sin_, 0};
}

void Transform::Translate(Vector3 offset, Space space) {
    if (space == Space::World) {
        setPosition(position() + offset);
        return;
    }
    Refresh();
    // The offset is turned by this object's own rotation but not scaled: at 90 degrees (2, 0)
    // moves it 2 units along world y.
    Vector3 d(cos_ * offset.x - sin_ * offset.y, sin_ * offset.x + cos_ * offset.y, offset.z);
    setPosition(worldPosition_ + d);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Refresh();
    Vector3 s = Vector3::Scale(worldScale_, local);
    return worldPosition_ + Vector3(cos_ * s.x - sin_ * s.y, sin_ * s.x + cos_ * s.y, s.z);
}

// Undoes TransformPoint in reverse order: subtracts the position, turns back by the angle, divides
// by the scale. For an object at (10, 0), turned 90 degrees and scaled by 2, world (10, 2) gives
// (0, 2), then (2, 0), then (1, 0).
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Refresh();
    Vector3 d = world - worldPosition_;
    Vector3 r(cos_ * d.x + sin_ * d.y, -sin_ * d.x + cos_ * d.y, d.z);
    return {SafeDiv(r.x, worldScale_.x), SafeDiv(r.y, worldScale_.y), SafeDiv(r.z, worldScale_.z)};
}

// Rotation only, so position and scale have no effect and the length is kept.
Vector3 Transform::TransformDirection(Vector3 local) const {
    Refresh();
    return {cos_ * local.x - sin_ * local.y, sin_ * local.x + cos_ * local.y, local.z};
}

Transform* Transform::parent() const {
    const GameObject* p = gameObject().parent_;
    return p ? p->transform_ : nullptr;
}

Transform* Transform::root() const {
    const GameObject* g = &gameObject();
    while (g->parent_) g = g->parent_;
    return g->transform_;
}

// A transform counts as a child of itself, which SetParent relies on to refuse a loop; a null
// ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& go = gameObject();
    if (go.destroyed() || newParent == parent()) return;
    if (newParent && newParent->IsChildOf(this)) {
        Debug::LogError("[Transform] '" + go.name() +
                        "' cannot become a child of itself or of its own child");
        return;
    }
    if (newParent && newParent->gameObject().destroyed()) return;
    // World placement is read while the old parent is still attached; after the move it would be
    // computed from the new one.
    const Vector3 wp = position();
    const float wr = rotationZ();
    const Vector3 ws = lossyScale();
    Scene* scene = newParent ? newParent->gameObject().scene_ : go.scene_;
    // Ownership passes through this pointer from the old list to the new one. If it comes back
    // empty there is nothing to attach.
    std::unique_ptr<GameObject> owned = go.DetachFromOwner();
    if (!owned) return;
    go.AttachTo(std::move(owned), newParent ? &newParent->gameObject() : nullptr, scene);
    if (worldPositionStays) {
        if (newParent) {
            Vector3 ps = newParent->lossyScale();
            // World scale 4 under a parent of scale 2 needs local scale 2. When worldPositionStays
            // is false the local values are left as they are, so the object may jump.
            localScale_ = {SafeDiv(ws.x, ps.x), SafeDiv(ws.y, ps.y), SafeDiv(ws.z, ps.z)};
        } else {
            localScale_ = ws;
        }
        // localScale_ was written directly, without its setter, so the cache must be marked here.
        MarkDirty();
        setRotationZ(wr);
        setPosition(wp);
    }
    // Runs last, when parent, scene and placement are all in their new state.
    if (CoreServices* e = CoreServices::Current()) e->lifecycle().Refresh(go);
}

int Transform::childCount() const {
    return static_cast<int>(gameObject().children_.size());
}

Transform* Transform::GetChild(int index) const {
    const auto& children = gameObject().children_;
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<size_t>(index)]->transform_;
}

// Searches direct children for the first path part and recurses for the rest. For "Body/Arm", if
// the first Body has no Arm, the next child named Body is tried. An empty rest, as in "Body/",
// returns Body itself.
Transform* Transform::Find(std::string_view name) const {
    std::string_view first = name;
    std::string_view rest;
    if (auto slash = name.find('/'); slash != std::string_view::npos) {
        first = name.substr(0, slash);
        rest = name.substr(slash + 1);
    }
    for (const auto& child : gameObject().children_) {
        if (child->destroyed() || child->name() != first) continue;
        if (rest.empty()) return child->transform_;
        if (Transform* t = child->transform_->Find(rest)) return t;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    const GameObject& go = gameObject();
    // Roots have no parent, so their siblings are the other roots of the scene.
    const auto& owner = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
    for (size_t i = 0; i < owner.size(); ++i)
        if (owner[i].get() == &go) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject& go = gameObject();
    auto& owner = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
    int current = GetSiblingIndex();
    if (current < 0) return;
    // A current index of 0 or more proves that the list is not empty, so the upper bound is at
    // least 0.
    index = std::clamp(index, 0, static_cast<int>(owner.size()) - 1);
    if (index == current) return;
    // Moved out first, since erasing a slot that still owns the object would destroy it. The index
    // counts after removal: moving A from 0 to 2 in A, B, C gives B, C, A.
    std::unique_ptr<GameObject> self = std::move(owner[static_cast<size_t>(current)]);
    owner.erase(owner.begin() + current);
    owner.insert(owner.begin() + index, std::move(self));
}

void Transform::SetAsLastSibling() {
    // Any index beyond the end is clamped to the last place.
    SetSiblingIndex(1 << 30);
}

}  // namespace engine
