#pragma once
// The Engine's 2D trigger world. Each step (after FixedUpdate):
//   1. kinematic bodies move by their velocity; every collider's world shape is refreshed, together with
//      the path its centre took since the last step (swept, so a fast object crossing a thin box in one
//      step still touches it; a jump longer than maxSweepDistance counts as a teleport);
//   2. broad phase: sweep and prune along the axis with the larger spread (a persistent, insertion-sorted
//      list, cheap while objects move a little per step);
//   3. narrow phase on the candidate pairs: overlap now, or touched along the way (exact for the shapes
//      as they stand now, each moving in a straight line over the step: a circle against a box is tested
//      against the box grown by the radius with round corners, two boxes on their four edge normals);
//   4. pairs that touch now or on the way count as overlapping; those that did not overlap at the
//      previous step are gathered, sorted by collider ids, and only then dispatched: OnTriggerEnter2D to the
//      first object's behaviours, then to the second's. A handler may destroy or deactivate anything; an
//      object that is no longer taking part gets nothing more.
// Steady state allocates nothing (all lists keep their capacity). Internal: game code uses Physics2D.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;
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

    // Every collider the ray crosses within distance, nearest first.
    void RaycastAll(Vector2 origin, Vector2 direction, float distance, std::vector<RaycastHit2D>& out) const;

    float maxSweepDistance = 8.0f;
    size_t colliderCount() const { return proxies_.size(); }
    size_t overlapCount() const { return prev_.size(); }

private:
    struct Pair {
        uint64_t key;
        Collider2D* a;
        Collider2D* b;
        bool operator<(const Pair& o) const { return key < o.key; }
    };
    void MoveBodies(float dt);
    void RefreshShapes();
    void SortAxis();
    void FindPairs();
    void GatherBegins();
    void Dispatch();

    // Colliders in broad-phase order, with the swept box of the current step kept alongside (contiguous,
    // so the sweep reads no collider memory until two boxes meet).
    struct Proxy {
        Bounds2D box;
        Collider2D* collider;
        bool live;  // takes part in this step
    };
    std::vector<Proxy> proxies_;
    std::vector<float> sweepMin_, otherMin_, otherMax_;
    std::vector<uint32_t> candidates_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Pair> touching_;  // overlapping now
    std::vector<Pair> swept_;     // touched along the way only
    std::vector<uint64_t> prev_;  // keys overlapping at the previous step, sorted
    std::vector<uint64_t> next_;
    std::vector<Pair> events_;
    int axis_ = 1;
    bool stepping_ = false;
};

}  // namespace engine
