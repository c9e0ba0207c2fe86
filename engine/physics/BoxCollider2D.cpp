#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

BoxCollider2D::BoxCollider2D() {
    SetShape(Shape::Box);
}
BoxCollider2D::BoxCollider2D(Vector2 s) : size(s) {
    SetShape(Shape::Box);
}

void BoxCollider2D::FillShape(WorldShape& s, Vector3 lossyScale) const {
    s.half = {std::fabs(size.x * lossyScale.x) * 0.5f, std::fabs(size.y * lossyScale.y) * 0.5f};
    const float ac = std::fabs(s.cos), as = std::fabs(s.sin);
    const Vector2 e{ac * s.half.x + as * s.half.y, as * s.half.x + ac * s.half.y};
    s.aabb = {s.center - e, s.center + e};
}

}  // namespace engine
