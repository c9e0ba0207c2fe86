/*
 * Tags every new box with the shape that Collider2D's code branches on.
 */
#include "engine/physics/BoxCollider2D.h"

namespace engine {

BoxCollider2D::BoxCollider2D() {
    SetShape(Shape::Box);
}
BoxCollider2D::BoxCollider2D(Vector2 s) : size(s) {
    SetShape(Shape::Box);
}

}  // namespace engine
