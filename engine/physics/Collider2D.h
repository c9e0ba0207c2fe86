#pragma once
// Base of the 2D trigger shapes. A collider takes part in physics while it is enabled on an active
// object (and its Rigidbody2D, if any, is simulated). Every collider is a trigger: overlaps are reported
// through OnTriggerEnter2D to the behaviours of both objects, once when an overlap begins.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Cloneable.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Transform.h"

namespace engine {

class BoxCollider2D;
class CircleCollider2D;
class Rigidbody2D;
class PhysicsWorld;

struct Bounds2D {
    Vector2 min{}, max{};
    Vector2 center() const { return (min + max) * 0.5f; }
    Vector2 size() const { return max - min; }
};

class Collider2D : public Behaviour {
public:
    enum class Shape { Box, Circle };

    Vector2 offset{};
    bool isTrigger = true;

    Shape shape() const { return shape_; }
    Rigidbody2D* attachedRigidbody() const;
    // World-space box around the shape as the transform stands now.
    Bounds2D bounds() const;
    bool OverlapPoint(Vector2 point) const;
    uint32_t colliderId() const { return id_; }
    bool participating() const;

protected:
    void SetShape(Shape shape) { shape_ = shape; }
    void OnEnableInternal() override;
    void OnDisableInternal() override;

private:
    // The shapes are exactly BoxCollider2D and CircleCollider2D (both final), so the world reads their
    // sizes without a virtual call.
    friend class Cloneable<BoxCollider2D, Collider2D>;
    friend class Cloneable<CircleCollider2D, Collider2D>;
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    Collider2D();
    Collider2D(const Collider2D& o);

    // The shape in world space.
    struct WorldShape {
        Vector2 center{};
        Vector2 half{};  // box: half extents in its own axes; circle: the radius twice
        float radius = 0;
        float cos = 1, sin = 0;
        Bounds2D aabb{};
    };
    // Box: size; circle: (radius, 0). With offset and the transform's placement, all a world shape is
    // made from.
    Vector2 ShapeSize() const;
    static WorldShape MakeWorldShape(Shape shape, Vector2 size, Vector2 offset, const Transform::Pose& pose) {
        WorldShape s;
        const Vector3 scaled = Vector3::Scale(pose.scale, Vector3(offset));
        s.center = {pose.position.x + (pose.cos * scaled.x - pose.sin * scaled.y),
                    pose.position.y + (pose.sin * scaled.x + pose.cos * scaled.y)};
        s.cos = pose.cos;
        s.sin = pose.sin;
        if (shape == Shape::Circle) {
            s.radius = std::fabs(size.x) * std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.y));
            s.half = {s.radius, s.radius};
            s.aabb = {s.center - s.half, s.center + s.half};
        } else {
            s.half = {std::fabs(size.x * pose.scale.x) * 0.5f, std::fabs(size.y * pose.scale.y) * 0.5f};
            const float ac = std::fabs(s.cos), as = std::fabs(s.sin);
            const Vector2 e{ac * s.half.x + as * s.half.y, as * s.half.x + ac * s.half.y};
            s.aabb = {s.center - e, s.center + e};
        }
        return s;
    }
    WorldShape ComputeWorldShape() const;

    Shape shape_;
    uint32_t id_;
    ObjectRef<Rigidbody2D> body_;
    PhysicsWorld* world_ = nullptr;  // set while registered
    uint32_t slot_ = 0;              // its place in the world's tables while registered
};

}  // namespace engine
