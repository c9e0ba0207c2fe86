#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

CircleCollider2D::CircleCollider2D() {
    SetShape(Shape::Circle);
}
CircleCollider2D::CircleCollider2D(float r) : radius(r) {
    SetShape(Shape::Circle);
}

void CircleCollider2D::FillShape(WorldShape& s, Vector3 lossyScale) const {
    s.radius = std::fabs(radius) * std::max(std::fabs(lossyScale.x), std::fabs(lossyScale.y));
    s.half = {s.radius, s.radius};
    s.aabb = {s.center - s.half, s.center + s.half};
}

}  // namespace engine
