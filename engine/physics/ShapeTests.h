#pragma once
// The exact tests of the trigger world and its ray casts, on shapes in world space.

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"

namespace engine {

class ShapeTests {
public:
    struct Solid {
        Collider2D::Shape shape;
        Vector2 center;
        Vector2 half;  // box: half extents in its own axes
        float radius;  // circle
        float cos, sin;
    };

    // Do the two overlap (touching counts)? The same answer whichever comes first. Inline: the world asks
    // it of every candidate pair, mostly of circles.
    static bool Overlap(const Solid& a, const Solid& b) {
        if (a.shape == Collider2D::Shape::Circle) {
            if (b.shape == Collider2D::Shape::Box) return CircleBox(a, b);
            const float r = a.radius + b.radius;
            return (a.center - b.center).sqrMagnitude() <= r * r;
        }
        return b.shape == Collider2D::Shape::Circle ? CircleBox(b, a) : BoxBox(a, b);
    }
    // Did `mover`, moving by rel relative to `target` in a straight line over the step and ending where it
    // is now, touch it on the way? A circle against a box is the segment against the box grown by the
    // radius with round corners; two boxes meet when their four edge-normal intervals share a moment.
    static bool Swept(const Solid& mover, const Solid& target, Vector2 rel);

    // Ray from origin along the unit dir, up to maxT (may be infinite); *t is the entry distance (0 from
    // inside).
    static bool Ray(Vector2 origin, Vector2 dir, const Solid& s, float maxT, float* t);

private:
    static bool CircleBox(const Solid& circle, const Solid& box) {
        const Vector2 d = circle.center - box.center;
        const float lx = box.cos * d.x + box.sin * d.y, ly = -box.sin * d.x + box.cos * d.y;
        const float qx = lx < -box.half.x ? -box.half.x : (lx > box.half.x ? box.half.x : lx);
        const float qy = ly < -box.half.y ? -box.half.y : (ly > box.half.y ? box.half.y : ly);
        return (lx - qx) * (lx - qx) + (ly - qy) * (ly - qy) <= circle.radius * circle.radius;
    }
    static bool BoxBox(const Solid& a, const Solid& b);
};

}  // namespace engine
