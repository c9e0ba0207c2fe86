/*
 * Keeps a collider registered with the physics world while it is enabled, and derives its
 * world-space shape on demand. Enabling looks up the body, then joins the current world; disabling
 * leaves the world it is registered with. Bounds and point tests rebuild the shape from the
 * transform's present pose, so they need no physics step first.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Binding.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
uint32_t NextColliderId() {
    static uint32_t next = 1;
    return next++;
}
}  // namespace

Collider2D::Collider2D() : shape_(Shape::Box), id_(NextColliderId()) {}

// The copy takes a fresh id and starts with no body, world or slot, since those belong to the
// original's registration.
Collider2D::Collider2D(const Collider2D& o)
    : Behaviour(o), offset(o.offset), isTrigger(o.isTrigger), shape_(o.shape_), id_(NextColliderId()) {}

void Collider2D::OnEnableInternal() {
    body_ = GetComponentInParent<Rigidbody2D>();
    if (PhysicsWorld* w = Binding<PhysicsWorld>::current()) w->AddCollider(this);
}

void Collider2D::OnDisableInternal() {
    if (world_) world_->RemoveCollider(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return body_.get();
}

bool Collider2D::participating() const {
    if (!world_ || destroyed()) return false;
    const Rigidbody2D* b = body_.get();
    return !b || b->simulated;
}

Vector2 Collider2D::ShapeSize() const {
    // The casts are unchecked: shape_ must match the real class, as the subclass constructors
    // ensure.
    if (shape_ == Shape::Circle) return {static_cast<const CircleCollider2D*>(this)->radius, 0};
    return static_cast<const BoxCollider2D*>(this)->size;
}

Collider2D::WorldShape Collider2D::ComputeWorldShape() const {
    return MakeWorldShape(shape_, ShapeSize(), offset, transform().worldPose());
}

Bounds2D Collider2D::bounds() const {
    return ComputeWorldShape().aabb;
}

bool Collider2D::OverlapPoint(Vector2 p) const {
    const WorldShape s = ComputeWorldShape();
    const Vector2 d = p - s.center;
    if (shape_ == Shape::Circle) return d.sqrMagnitude() <= s.radius * s.radius;
    // Turns d back into the box's own axes: at 90 degrees (cos 0, sin 1), (0, 2) becomes (2, 0).
    const float lx = s.cos * d.x + s.sin * d.y;
    const float ly = -s.sin * d.x + s.cos * d.y;
    return std::fabs(lx) <= s.half.x && std::fabs(ly) <= s.half.y;
}

}  // namespace engine
