#pragma once
// Base of the 2D trigger shapes. A collider takes part in physics while it is enabled on an active
// object (and its Rigidbody2D, if any, is simulated). Every collider is a trigger: overlaps are reported
// through OnTriggerEnter2D to the behaviours of both objects, once when an overlap begins.

#include <cstdint>

#include "engine/core/Cloneable.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"

namespace engine {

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

    Collider2D();
    Collider2D(const Collider2D& o);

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

    // World shape; FillShape completes it (extents, box) from the centre and turn.
    struct WorldShape {
        Vector2 center{};
        Vector2 half{};  // box: half extents in its own axes
        float radius = 0;
        float cos = 1, sin = 0;
        Bounds2D aabb{};
    };
    virtual void FillShape(WorldShape& s, Vector3 lossyScale) const = 0;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    WorldShape ComputeWorldShape() const;

    Shape shape_;
    uint32_t id_;
    ObjectRef<Rigidbody2D> body_;
    PhysicsWorld* world_ = nullptr;  // set while registered
    WorldShape worldShape_{};
    Vector2 prevCenter_{};
    Vector2 sweep_{};
    bool jumped_ = false;  // moved farther than a sweep follows since the last step
    Bounds2D sweptAabb_{};
    bool hasPrev_ = false;
};

}  // namespace engine
