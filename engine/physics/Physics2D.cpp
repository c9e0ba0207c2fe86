/*
 * Forwards ray queries to the PhysicsWorld currently bound; with none bound, the result is empty.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Binding.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                           std::vector<RaycastHit2D>& out) {
    out.clear();
    if (PhysicsWorld* w = Binding<PhysicsWorld>::current()) w->RaycastAll(origin, direction, distance, out);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance) {
    std::vector<RaycastHit2D> out;
    RaycastAll(origin, direction, distance, out);
    return out;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
    std::vector<RaycastHit2D> hits;
    RaycastAll(origin, direction, distance, hits);
    // The world sorts hits by distance, then collider id, so the front one is the nearest. All
    // crossed colliders are still gathered to find it.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

}  // namespace engine
