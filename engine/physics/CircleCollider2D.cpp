/*
 * Tags circles so that Collider2D reads their radius, not a box's size.
 */
#include "engine/physics/CircleCollider2D.h"

namespace engine {

CircleCollider2D::CircleCollider2D() {
    SetShape(Shape::Circle);
}
CircleCollider2D::CircleCollider2D(float r) : radius(r) {
    SetShape(Shape::Circle);
}

}  // namespace engine
