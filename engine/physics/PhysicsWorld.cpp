#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
bool Overlapping(const Bounds2D& a, const Bounds2D& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}
}  // namespace

PhysicsWorld::PhysicsWorld() {
    colliders_.reserve(1024);
    placed_.reserve(1024);
    sources_.reserve(1024);
    found_.reserve(1024);
    begins_.reserve(256);
    events_.reserve(256);
    bodies_.reserve(512);
}

void PhysicsWorld::AddCollider(Collider2D* c) {
    if (c->world_ == this) return;
    c->world_ = this;
    const auto slot = static_cast<uint32_t>(colliders_.size());
    c->slot_ = slot;
    colliders_.push_back(c);
    placed_.push_back(Placed{{c->shape_, {}, {}, 0, 1, 0}, {}, {}, &c->gameObject(), c->id_, false});
    Source source;
    source.transform = &c->transform();
    sources_.push_back(source);
    broad_.Add(slot);
}

void PhysicsWorld::RemoveCollider(Collider2D* c) {
    if (c->world_ != this) return;
    c->world_ = nullptr;
    // Its overlaps end now: coming back (a pooled object reused) is a new registration, so it begins new
    // ones.
    colliders_[c->slot_] = nullptr;
    ++gone_;
}

void PhysicsWorld::AddBody(Rigidbody2D* b) {
    if (b->world_ == this) return;
    b->world_ = this;
    b->slot_ = static_cast<uint32_t>(bodies_.size());
    bodies_.push_back(b);
}

void PhysicsWorld::RemoveBody(Rigidbody2D* b) {
    if (b->world_ != this) return;
    b->world_ = nullptr;
    bodies_[b->slot_] = nullptr;  // dropped at the next step, so a scene's teardown is not quadratic
    ++bodiesGone_;
}

void PhysicsWorld::Compact() {
    if (bodiesGone_ != 0) {
        size_t k = 0;
        for (Rigidbody2D* b : bodies_) {
            if (!b) continue;
            b->slot_ = static_cast<uint32_t>(k);
            bodies_[k++] = b;
        }
        bodies_.resize(k);
        bodiesGone_ = 0;
    }
    if (gone_ == 0) return;
    const size_t n = colliders_.size();
    remap_.resize(n);
    size_t k = 0;
    for (size_t s = 0; s < n; ++s) {
        Collider2D* c = colliders_[s];
        if (!c) {
            remap_[s] = BroadPhase::kGone;
            continue;
        }
        remap_[s] = static_cast<uint32_t>(k);
        if (k != s) {
            colliders_[k] = c;
            placed_[k] = placed_[s];
            sources_[k] = sources_[s];
            c->slot_ = static_cast<uint32_t>(k);
        }
        ++k;
    }
    colliders_.resize(k);
    placed_.resize(k);
    sources_.resize(k);
    broad_.Compact(remap_);
    overlaps_.Compact(remap_);
    gone_ = 0;
}

void PhysicsWorld::MoveBodies(float dt) {
    for (Rigidbody2D* b : bodies_) {
        if (!b || b->destroyed() || !b->simulated) continue;
        GameObject& go = b->gameObject();
        if (!go.activeInHierarchy()) continue;
        Transform& t = go.transform();
        if (b->bodyType != RigidbodyType2D::Static) {
            if (b->velocity.x != 0 || b->velocity.y != 0)
                t.setPosition(t.position() + Vector3(b->velocity * dt));
            if (b->angularVelocity != 0) t.setRotationZ(t.rotationZ() + b->angularVelocity * dt);
        }
        (void)t.position();  // settle the cache so version() reflects the next change
        const uint32_t v = t.version();
        if (v != b->lastVersion_) {
            b->lastVersion_ = v;
            b->sleeping_ = false;
            b->still_ = 0;
        } else if (b->sleepMode != RigidbodySleepMode2D::NeverSleep && !b->sleeping_) {
            b->still_ += dt;
            if (b->still_ >= 0.5f) b->sleeping_ = true;
        }
    }
}

void PhysicsWorld::SettleNew() {
    for (size_t s = 0; s < colliders_.size(); ++s) {
        const Collider2D* c = colliders_[s];
        Source& src = sources_[s];
        if (!c || src.hasPrev) continue;
        src.prevCenter = c->ComputeWorldShape().center;
        src.hasPrev = true;
    }
}

void PhysicsWorld::RefreshShapes() {
    const float maxSweep2 = maxSweepDistance * maxSweepDistance;
    const size_t n = colliders_.size();
    Collider2D* const* colliders = colliders_.data();
    Placed* placed = placed_.data();
    Source* sources = sources_.data();
    for (size_t s = 0; s < n; ++s) {
        const Collider2D* c = colliders[s];
        const auto slot = static_cast<uint32_t>(s);
        if (!c) {
            broad_.Leave(slot);
            continue;
        }
        const Rigidbody2D* body = c->body_.get();
        const bool live = !c->destroyed() && (!body || body->simulated);
        Placed& p = placed[s];
        Source& src = sources[s];
        // A transform's version moves on any change of its placement (its own or a parent's), so an
        // unchanged one with the same collider settings still has the shape it had.
        const Transform& t = *src.transform;
        const uint32_t version = t.version();
        const Vector2 size = c->shape_ == Collider2D::Shape::Circle
                                 ? Vector2{static_cast<const CircleCollider2D*>(c)->radius, 0}
                                 : static_cast<const BoxCollider2D*>(c)->size;
        const Vector2 offset = c->offset;
        // Kept in locals from here on: read back from p right after writing, the box would wait on the
        // stores.
        Bounds2D box;
        Vector2 center;
        if (version != src.version || !src.hasShape || !(size == src.size) || !(offset == src.offset)) {
            const Collider2D::WorldShape w =
                Collider2D::MakeWorldShape(c->shape_, size, offset, t.worldPose());
            p.solid = ShapeTests::Solid{c->shape_, w.center, w.half, w.radius, w.cos, w.sin};
            box = w.aabb;
            p.aabb.min.x = box.min.x;
            p.aabb.min.y = box.min.y;
            p.aabb.max.x = box.max.x;
            p.aabb.max.y = box.max.y;
            center = w.center;
            src.version = version;
            src.size = size;
            src.offset = offset;
            src.hasShape = true;
        } else {
            box = p.aabb;
            center = p.solid.center;
        }
        Vector2 sweep = src.hasPrev ? center - src.prevCenter : Vector2{};
        src.prevCenter = center;
        src.hasPrev = true;
        const bool jumped = sweep.sqrMagnitude() > maxSweep2;
        if (jumped) sweep = {};
        p.sweep = sweep;
        p.jumped = jumped;
        if (!live) {
            broad_.Leave(slot);
            continue;
        }
        // The box around the shape over the whole step.
        broad_.Place(
            slot,
            Bounds2D{{std::min(box.min.x, box.min.x - sweep.x), std::min(box.min.y, box.min.y - sweep.y)},
                     {std::max(box.max.x, box.max.x - sweep.x), std::max(box.max.y, box.max.y - sweep.y)}},
            sweep);
    }
}

void PhysicsWorld::Narrow() {
    found_.clear();
    for (const BroadPhase::Pair& pair : broad_.FindPairs()) {
        const Placed& a = placed_[pair.a];
        const Placed& b = placed_[pair.b];
        if (a.owner == b.owner) continue;
        // The lower id moves against the other: every answer is the same whatever order the pair came in.
        const bool aLow = a.id < b.id;
        const Placed& low = aLow ? a : b;
        const Placed& high = aLow ? b : a;
        bool hit = Overlapping(a.aabb, b.aabb) && ShapeTests::Overlap(low.solid, high.solid);
        if (!hit) {
            // A pair with a side that jumped has no path to test: where that side was during the step
            // is unknown, so only the overlap where it landed counts.
            if (a.jumped || b.jumped) continue;
            const Vector2 rel = low.sweep - high.sweep;
            if (rel.x == 0 && rel.y == 0) continue;
            hit = ShapeTests::Swept(low.solid, high.solid, rel);
        }
        if (hit) found_.push_back(OverlapSet::Key(pair.a, pair.b));
    }
}

void PhysicsWorld::GatherBegins() {
    // A pair that touched only along the way counts as overlapping until a step finds it apart, so a path
    // that ends at the very edge of the other shape reports once, not again at each step that grazes it.
    overlaps_.Update(found_, static_cast<uint32_t>(colliders_.size()), begins_);
    events_.clear();
    for (const uint64_t key : begins_) {
        Collider2D* a = colliders_[OverlapSet::Low(key)];
        Collider2D* b = colliders_[OverlapSet::High(key)];
        if (b->id_ < a->id_) std::swap(a, b);
        events_.push_back(Event{(static_cast<uint64_t>(a->id_) << 32) | b->id_, a, b});
    }
    std::sort(events_.begin(), events_.end(), [](const Event& x, const Event& y) { return x.key < y.key; });
}

void PhysicsWorld::Dispatch() {
    auto deliver = [](Collider2D& self, Collider2D& other) {
        GameObject& go = self.gameObject();
        for (int i = 0; i < go.componentCount(); ++i) {
            Component* c = go.componentAt(i);
            // The collider itself has nothing to hear; every other behaviour is told while both still
            // take part (the one before may have destroyed or switched off either).
            if (!c->isBehaviour() || c == &self || c->destroyed()) continue;
            if (!self.participating() || !other.participating()) return;
            static_cast<Behaviour*>(c)->OnTriggerEnter2D(other);
        }
    };
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event e = events_[i];
        if (!e.a->participating() || !e.b->participating()) continue;
        deliver(*e.a, *e.b);
        deliver(*e.b, *e.a);
    }
    events_.clear();
}

void PhysicsWorld::Step(float dt) {
    Compact();
    MoveBodies(dt);
    RefreshShapes();
    Narrow();
    GatherBegins();
    Dispatch();
}

void PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                              std::vector<RaycastHit2D>& out) const {
    out.clear();
    const Vector2 dir = direction.normalized();
    if (dir.x == 0 && dir.y == 0) return;
    const float maxT = std::isnan(distance) ? 0.0f : std::max(0.0f, distance);
    for (Collider2D* c : colliders_) {
        if (!c || !c->participating()) continue;
        const Collider2D::WorldShape w = c->ComputeWorldShape();
        const ShapeTests::Solid solid{c->shape_, w.center, w.half, w.radius, w.cos, w.sin};
        float t = 0;
        if (ShapeTests::Ray(origin, dir, solid, maxT, &t))
            out.push_back(RaycastHit2D{c, origin + dir * t, t});
    }
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->colliderId() < b.collider->colliderId();
    });
}

}  // namespace engine
