/*
 * Ties a body to the current physics world and to its object's colliders: attaching registers it
 * and points them at it, destruction unregisters it.
 */
#include "engine/physics/Rigidbody2D.h"

#include <vector>

#include "engine/core/Binding.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Registration and sleep state keep their defaults: with world_ copied, AddBody would take the
// clone as already registered and skip it.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Cloneable(o),
      bodyType(o.bodyType),
      sleepMode(o.sleepMode),
      simulated(o.simulated),
      velocity(o.velocity),
      angularVelocity(o.angularVelocity) {}

Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->RemoveBody(this);
}

void Rigidbody2D::OnAttached() {
    sleeping_ = sleepMode == RigidbodySleepMode2D::StartAsleep;
    if (PhysicsWorld* w = Binding<PhysicsWorld>::current()) w->AddBody(this);
    std::vector<Collider2D*> colliders;
    gameObject().GetComponents<Collider2D>(colliders);
    for (Collider2D* c : colliders) c->body_ = this;
}

Vector2 Rigidbody2D::position() const {
    return transform().position().xy();
}

// Moves the transform at once, keeping z, without waiting for a step.
void Rigidbody2D::MovePosition(Vector2 p) {
    Vector3 cur = transform().position();
    transform().setPosition({p.x, p.y, cur.z});
}

}  // namespace engine
