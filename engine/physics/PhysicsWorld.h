#pragma once
// The Engine's 2D trigger world. Each step (after FixedUpdate):
//   1. kinematic bodies move by their velocity; every collider's world shape is refreshed (only where the
//      transform or the collider changed), together with the path its centre took since the last step
//      (swept, so a fast object crossing a thin box in one step still touches it; a jump longer than
//      maxSweepDistance counts as a teleport);
//   2. broad phase (BroadPhase): the pairs whose swept boxes overlap;
//   3. narrow phase (ShapeTests) on those pairs: overlap now, or touched along the way (exact for the
//      shapes as they stand now, each moving in a straight line over the step);
//   4. pairs that touch now or on the way count as overlapping (OverlapSet); those that did not overlap at
//      the previous step are gathered, sorted by collider ids, and only then dispatched: OnTriggerEnter2D
//      to the first object's behaviours, then to the second's. A handler may destroy or deactivate
//      anything; an object that is no longer taking part gets nothing more.
// Colliders live in dense slots (tables side by side, read in order); one that leaves is dropped at the
// next step. Steady state allocates nothing (all lists keep their capacity). Internal: game code uses
// Physics2D.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/OverlapSet.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/ShapeTests.h"

namespace engine {

class GameObject;
class Rigidbody2D;

class PhysicsWorld {
public:
    PhysicsWorld();

    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    void AddBody(Rigidbody2D* b);
    void RemoveBody(Rigidbody2D* b);

    void Step(float dt);
    // Before the frame's fixed steps: colliders enabled since the last frame start their swept path
    // where the frame's logic so far has put them (a pooled object is placed after it is enabled).
    void SettleNew();

    // Every collider the ray crosses within distance, nearest first (equal distances by collider id).
    void RaycastAll(Vector2 origin, Vector2 direction, float distance, std::vector<RaycastHit2D>& out) const;

    float maxSweepDistance = 8.0f;
    size_t colliderCount() const { return colliders_.size() - gone_; }
    // Pairs overlapping as of the last step.
    size_t overlapCount() const { return overlaps_.size(); }

private:
    // What the narrow phase reads of a slot.
    struct Placed {
        ShapeTests::Solid solid;
        Bounds2D aabb;  // around the shape now
        Vector2 sweep;  // the centre's move over the step (zero after a jump)
        const GameObject* owner;
        uint32_t id;
        bool jumped;  // moved farther than a sweep follows since the last step
    };
    // What the shape was made from, and where the centre was at the last step.
    struct Source {
        const Transform* transform = nullptr;
        uint32_t version = 0;
        Vector2 offset, size;
        Vector2 prevCenter;
        bool hasShape = false, hasPrev = false;
    };
    struct Event {
        uint64_t key;  // lower id << 32 | higher id
        Collider2D* a;
        Collider2D* b;
    };

    void Compact();
    void MoveBodies(float dt);
    void RefreshShapes();
    void Narrow();
    void GatherBegins();
    void Dispatch();

    // Per slot.
    std::vector<Collider2D*> colliders_;  // null: left, dropped at the next step
    std::vector<Placed> placed_;
    std::vector<Source> sources_;
    size_t gone_ = 0;

    BroadPhase broad_;
    OverlapSet overlaps_;
    std::vector<uint64_t> found_, begins_;  // pair keys
    std::vector<Event> events_;
    std::vector<uint32_t> remap_;
    std::vector<Rigidbody2D*> bodies_;  // null: left, dropped at the next step
    size_t bodiesGone_ = 0;
};

}  // namespace engine
