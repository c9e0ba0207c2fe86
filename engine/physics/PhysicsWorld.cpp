#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
using Shape = Collider2D::Shape;

uint64_t KeyOf(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

float Min(const Bounds2D& b, int axis) {
    return axis == 0 ? b.min.x : b.min.y;
}
float Max(const Bounds2D& b, int axis) {
    return axis == 0 ? b.max.x : b.max.y;
}
bool OverlapOn(const Bounds2D& a, const Bounds2D& b, int axis) {
    return Min(a, axis) <= Max(b, axis) && Min(b, axis) <= Max(a, axis);
}

Vector2 ToLocal(Vector2 d, float c, float s) {
    return {c * d.x + s * d.y, -s * d.x + c * d.y};
}

struct Geo {
    Shape shape;
    Vector2 center;
    Vector2 half;
    float radius;
    float cos, sin;
};

bool BoxBox(const Geo& a, const Geo& b) {
    const Vector2 axes[4] = {{a.cos, a.sin}, {-a.sin, a.cos}, {b.cos, b.sin}, {-b.sin, b.cos}};
    const Vector2 d = b.center - a.center;
    for (const Vector2& ax : axes) {
        auto extent = [&ax](const Geo& g) {
            return g.half.x * std::fabs(Vector2::Dot(ax, {g.cos, g.sin})) +
                   g.half.y * std::fabs(Vector2::Dot(ax, {-g.sin, g.cos}));
        };
        if (std::fabs(Vector2::Dot(d, ax)) > extent(a) + extent(b)) return false;
    }
    return true;
}

bool CircleBox(const Geo& circle, const Geo& box) {
    Vector2 l = ToLocal(circle.center - box.center, box.cos, box.sin);
    Vector2 q{std::clamp(l.x, -box.half.x, box.half.x), std::clamp(l.y, -box.half.y, box.half.y)};
    return (l - q).sqrMagnitude() <= circle.radius * circle.radius;
}

bool Overlap(const Geo& a, const Geo& b) {
    if (a.shape == Shape::Circle && b.shape == Shape::Circle) {
        const float r = a.radius + b.radius;
        return (a.center - b.center).sqrMagnitude() <= r * r;
    }
    if (a.shape == Shape::Circle) return CircleBox(a, b);
    if (b.shape == Shape::Circle) return CircleBox(b, a);
    return BoxBox(a, b);
}

// Slab test: does p + t * d, for t in [0, maxT], touch the box [-h, h] (local coordinates)? On a hit,
// *entry is the smallest such t. An axis where |d| is below parallel counts as parallel to the box.
bool SlabEntry(Vector2 p, Vector2 d, Vector2 h, float maxT, float parallel, float* entry) {
    float t0 = 0, t1 = maxT;
    const float pd[2] = {p.x, p.y}, dd[2] = {d.x, d.y}, hh[2] = {h.x, h.y};
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(dd[i]) < parallel) {
            if (pd[i] < -hh[i] || pd[i] > hh[i]) return false;
            continue;
        }
        float ta = (-hh[i] - pd[i]) / dd[i], tb = (hh[i] - pd[i]) / dd[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    *entry = t0;
    return true;
}

// Does the segment p0 -> p1 come within r of c?
bool SegmentCircle(Vector2 p0, Vector2 p1, Vector2 c, float r) {
    const Vector2 d = p1 - p0, f = p0 - c;
    const float cc = f.sqrMagnitude() - r * r;
    if (cc <= 0) return true;
    const float a = d.sqrMagnitude();
    if (a < 1e-12f) return false;
    const float b = Vector2::Dot(f, d);
    const float disc = b * b - a * cc;
    if (disc < 0) return false;
    const float t = (-b - std::sqrt(disc)) / a;
    return t >= 0 && t <= 1;
}

// Does the segment p0 -> p1 come within r of the box [-h, h] (local coordinates), that is touch the box
// grown by r with round corners? The box grown by (r, r) holds that shape. Where the segment enters the
// larger box beyond both half extents it is in a corner square, and from there it reaches the rounded
// box only through the corner's circle: every other way out of the square crosses that circle first.
bool SegmentRoundedBox(Vector2 p0, Vector2 p1, Vector2 h, float r) {
    float entry;
    if (!SlabEntry(p0, p1 - p0, h + Vector2{r, r}, 1, 1e-12f, &entry)) return false;
    const Vector2 q = p0 + (p1 - p0) * entry;
    if (std::fabs(q.x) <= h.x || std::fabs(q.y) <= h.y) return true;
    const Vector2 corner{std::copysign(h.x, q.x), std::copysign(h.y, q.y)};
    return SegmentCircle(p0, p1, corner, r);
}

// Do two boxes, b still and a moving by rel over the step to end at a.center, touch on the way? On each
// of the four edge normals the projections overlap during one interval of the step; the boxes touch
// exactly when the four intervals share a moment (the separating axis test at every moment).
bool SweptBoxBox(const Geo& a, const Geo& b, Vector2 rel) {
    const Vector2 axes[4] = {{a.cos, a.sin}, {-a.sin, a.cos}, {b.cos, b.sin}, {-b.sin, b.cos}};
    const Vector2 start = a.center - rel - b.center;
    float t0 = 0, t1 = 1;
    for (const Vector2& ax : axes) {
        auto extent = [&ax](const Geo& g) {
            return g.half.x * std::fabs(Vector2::Dot(ax, {g.cos, g.sin})) +
                   g.half.y * std::fabs(Vector2::Dot(ax, {-g.sin, g.cos}));
        };
        const float reach = extent(a) + extent(b);
        const float d0 = Vector2::Dot(start, ax), v = Vector2::Dot(rel, ax);
        if (std::fabs(v) < 1e-12f) {  // no motion along this axis: overlapping throughout or never
            if (std::fabs(d0) > reach) return false;
            continue;
        }
        float ta = (-reach - d0) / v, tb = (reach - d0) / v;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

// Did `mover`, moving by rel relative to `target` and ending where it is now, touch it on the way?
bool Swept(const Geo& mover, const Geo& target, Vector2 rel) {
    if (mover.shape == Shape::Circle && target.shape == Shape::Circle)
        return SegmentCircle(mover.center - rel, mover.center, target.center, mover.radius + target.radius);
    if (mover.shape == Shape::Box && target.shape == Shape::Box) return SweptBoxBox(mover, target, rel);
    // A circle and a box: the circle's centre moves past the box (the other way when the box moves).
    const bool circleMoves = mover.shape == Shape::Circle;
    const Geo& circle = circleMoves ? mover : target;
    const Geo& box = circleMoves ? target : mover;
    const Vector2 circleRel = circleMoves ? rel : Vector2{-rel.x, -rel.y};
    const Vector2 p1 = ToLocal(circle.center - box.center, box.cos, box.sin);
    const Vector2 p0 = p1 - ToLocal(circleRel, box.cos, box.sin);
    return SegmentRoundedBox(p0, p1, box.half, circle.radius);
}

// Ray from p along unit d, up to maxT (may be infinite), against the box [-h, h]; t is the entry distance.
bool RayBox(Vector2 p, Vector2 d, Vector2 h, float maxT, float* t) {
    return SlabEntry(p, d, h, maxT, 1e-9f, t);
}

bool RayCircle(Vector2 p, Vector2 d, Vector2 c, float r, float maxT, float* t) {
    const Vector2 f = p - c;
    const float cc = f.sqrMagnitude() - r * r;
    if (cc <= 0) {
        *t = 0;
        return true;
    }
    const float b = Vector2::Dot(f, d);
    const float disc = b * b - cc;
    if (disc < 0) return false;
    const float hit = -b - std::sqrt(disc);
    if (hit < 0 || hit > maxT) return false;
    *t = hit;
    return true;
}
}  // namespace

PhysicsWorld::PhysicsWorld() {
    proxies_.reserve(1024);
    sweepMin_.reserve(1024);
    otherMin_.reserve(1024);
    otherMax_.reserve(1024);
    candidates_.reserve(1024);
    bodies_.reserve(512);
    touching_.reserve(1024);
    swept_.reserve(256);
    prev_.reserve(1024);
    next_.reserve(1024);
    events_.reserve(256);
}

void PhysicsWorld::AddCollider(Collider2D* c) {
    if (c->world_ == this) return;
    c->world_ = this;
    c->hasPrev_ = false;
    proxies_.push_back(Proxy{c->sweptAabb_, c, false});
}

void PhysicsWorld::RemoveCollider(Collider2D* c) {
    if (c->world_ != this) return;
    c->world_ = nullptr;
    auto it = std::find_if(proxies_.begin(), proxies_.end(), [c](const Proxy& p) { return p.collider == c; });
    if (it != proxies_.end()) proxies_.erase(it);
    // Its overlaps end now, so coming back (a pooled object reused) begins new ones.
    const uint64_t id = c->id_;
    std::erase_if(prev_, [id](uint64_t k) { return (k >> 32) == id || (k & 0xFFFFFFFFu) == id; });
}

void PhysicsWorld::AddBody(Rigidbody2D* b) {
    if (b->world_ == this) return;
    b->world_ = this;
    bodies_.push_back(b);
}

void PhysicsWorld::RemoveBody(Rigidbody2D* b) {
    if (b->world_ != this) return;
    b->world_ = nullptr;
    std::erase(bodies_, b);
}

void PhysicsWorld::MoveBodies(float dt) {
    for (Rigidbody2D* b : bodies_) {
        if (b->destroyed() || !b->gameObject().activeInHierarchy() || !b->simulated) continue;
        Transform& t = b->transform();
        if (b->bodyType != RigidbodyType2D::Static) {
            if (b->velocity.x != 0 || b->velocity.y != 0)
                t.Translate(Vector3(b->velocity * dt), Space::World);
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
    for (Proxy& p : proxies_) {
        Collider2D* c = p.collider;
        if (c->hasPrev_) continue;
        c->prevCenter_ = c->ComputeWorldShape().center;
        c->hasPrev_ = true;
    }
}

void PhysicsWorld::RefreshShapes() {
    double sx = 0, sxx = 0, sy = 0, syy = 0;
    for (Proxy& p : proxies_) {
        Collider2D* c = p.collider;
        p.live = c->participating();
        c->worldShape_ = c->ComputeWorldShape();
        const Vector2 center = c->worldShape_.center;
        if (!c->hasPrev_) {
            c->prevCenter_ = center;
            c->hasPrev_ = true;
        }
        Vector2 sweep = center - c->prevCenter_;
        c->jumped_ = sweep.sqrMagnitude() > maxSweepDistance * maxSweepDistance;
        if (c->jumped_) sweep = {};
        c->sweep_ = sweep;
        Bounds2D box = c->worldShape_.aabb;
        box.min = {std::min(box.min.x, box.min.x - sweep.x), std::min(box.min.y, box.min.y - sweep.y)};
        box.max = {std::max(box.max.x, box.max.x - sweep.x), std::max(box.max.y, box.max.y - sweep.y)};
        c->sweptAabb_ = box;
        p.box = box;
        sx += center.x;
        sxx += static_cast<double>(center.x) * center.x;
        sy += center.y;
        syy += static_cast<double>(center.y) * center.y;
    }
    if (!proxies_.empty()) {
        const double n = static_cast<double>(proxies_.size());
        const double vx = sxx / n - (sx / n) * (sx / n), vy = syy / n - (sy / n) * (sy / n);
        // Switch axis only on a clear difference, so the sorted order stays useful between steps.
        if (axis_ == 1 && vx > vy * 1.5)
            axis_ = 0;
        else if (axis_ == 0 && vy > vx * 1.5)
            axis_ = 1;
    }
}

void PhysicsWorld::SortAxis() {
    const int axis = axis_;
    for (size_t i = 1; i < proxies_.size(); ++i) {
        const Proxy p = proxies_[i];
        const float key = Min(p.box, axis);
        size_t j = i;
        while (j > 0 && Min(proxies_[j - 1].box, axis) > key) {
            proxies_[j] = proxies_[j - 1];
            --j;
        }
        proxies_[j] = p;
    }
}

void PhysicsWorld::FindPairs() {
    touching_.clear();
    swept_.clear();
    const int axis = axis_, other = 1 - axis_;
    const size_t n = proxies_.size();
    // Flat copies of the bounds in sorted order keep the sweep's inner loop tight and branch-light.
    sweepMin_.resize(n);
    otherMin_.resize(n);
    otherMax_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Proxy& p = proxies_[i];
        sweepMin_[i] = Min(p.box, axis);
        // A collider that takes no part gets an empty span on the other axis, so it never matches.
        otherMin_[i] = p.live ? Min(p.box, other) : std::numeric_limits<float>::infinity();
        otherMax_[i] = p.live ? Max(p.box, other) : -std::numeric_limits<float>::infinity();
    }
    const float* smin = sweepMin_.data();
    const float* omin = otherMin_.data();
    const float* omax = otherMax_.data();
    candidates_.resize(n);
    uint32_t* found = candidates_.data();
    for (size_t i = 0; i < n; ++i) {
        const Proxy& pa = proxies_[i];
        if (!pa.live) continue;
        const float maxA = Max(pa.box, axis), ominA = omin[i], omaxA = omax[i];
        // Gather the boxes that also overlap on the other axis without a branch per candidate (that test
        // is a coin toss the branch predictor loses), then look at the few found.
        size_t count = 0;
        for (size_t j = i + 1; j < n && smin[j] <= maxA; ++j) {
            found[count] = static_cast<uint32_t>(j);
            count += static_cast<size_t>((omin[j] <= omaxA) & (omax[j] >= ominA));
        }
        for (size_t f = 0; f < count; ++f) {
            Collider2D* a = pa.collider;
            Collider2D* b = proxies_[found[f]].collider;
            if (&a->gameObject() == &b->gameObject()) continue;
            const auto& sa = a->worldShape_;
            const auto& sb = b->worldShape_;
            const Geo ga{a->shape_, sa.center, sa.half, sa.radius, sa.cos, sa.sin};
            const Geo gb{b->shape_, sb.center, sb.half, sb.radius, sb.cos, sb.sin};
            Collider2D* lo = a->id_ < b->id_ ? a : b;
            Collider2D* hi = lo == a ? b : a;
            const uint64_t key = KeyOf(a->id_, b->id_);
            if (OverlapOn(sa.aabb, sb.aabb, 0) && OverlapOn(sa.aabb, sb.aabb, 1) && Overlap(ga, gb)) {
                touching_.push_back(Pair{key, lo, hi});
                continue;
            }
            // A pair with a side that jumped has no path to test: where that side was during the step
            // is unknown, so only the overlap where it landed counts.
            if (a->jumped_ || b->jumped_) continue;
            const Vector2 rel = a->sweep_ - b->sweep_;
            if (rel.x == 0 && rel.y == 0) continue;
            if (Swept(ga, gb, rel)) swept_.push_back(Pair{key, lo, hi});
        }
    }
}

void PhysicsWorld::GatherBegins() {
    std::sort(touching_.begin(), touching_.end());
    std::sort(swept_.begin(), swept_.end());
    events_.clear();
    next_.clear();
    // touching_, swept_ (disjoint) and prev_ are sorted: one merge walk finds the pairs that were not
    // overlapping, in key order. A pair that touched only along the way counts as overlapping until a
    // step finds it apart, so a path that ends at the very edge of the other shape reports once, not
    // again at each step that grazes it.
    size_t i = 0, j = 0, k = 0;
    while (i < touching_.size() || j < swept_.size()) {
        const bool fromTouching =
            j == swept_.size() || (i < touching_.size() && touching_[i].key < swept_[j].key);
        const Pair& p = fromTouching ? touching_[i++] : swept_[j++];
        next_.push_back(p.key);
        while (k < prev_.size() && prev_[k] < p.key) ++k;
        if (k == prev_.size() || prev_[k] != p.key) events_.push_back(p);
    }
    prev_.swap(next_);
    for (Proxy& p : proxies_) p.collider->prevCenter_ = p.collider->worldShape_.center;
}

void PhysicsWorld::Dispatch() {
    auto deliver = [](Collider2D& self, Collider2D& other) {
        GameObject& go = self.gameObject();
        for (int i = 0; i < go.componentCount(); ++i) {
            if (!self.participating() || !other.participating()) return;
            Component* c = go.componentAt(i);
            if (c->isBehaviour() && !c->destroyed()) static_cast<Behaviour*>(c)->OnTriggerEnter2D(other);
        }
    };
    for (size_t i = 0; i < events_.size(); ++i) {
        Pair p = events_[i];
        if (!p.a->participating() || !p.b->participating()) continue;
        deliver(*p.a, *p.b);
        deliver(*p.b, *p.a);
    }
    events_.clear();
}

void PhysicsWorld::Step(float dt) {
    stepping_ = true;
    MoveBodies(dt);
    RefreshShapes();
    SortAxis();
    FindPairs();
    GatherBegins();
    stepping_ = false;
    Dispatch();
}

void PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                              std::vector<RaycastHit2D>& out) const {
    out.clear();
    const Vector2 dir = direction.normalized();
    if (dir.x == 0 && dir.y == 0) return;
    const float maxT = std::isnan(distance) ? 0.0f : std::max(0.0f, distance);
    for (const Proxy& p : proxies_) {
        Collider2D* c = p.collider;
        if (!c->participating()) continue;
        const auto s = c->ComputeWorldShape();
        float t = 0;
        const bool hit = c->shape_ == Shape::Circle ? RayCircle(origin, dir, s.center, s.radius, maxT, &t)
                                                    : RayBox(ToLocal(origin - s.center, s.cos, s.sin),
                                                             ToLocal(dir, s.cos, s.sin), s.half, maxT, &t);
        if (hit) out.push_back(RaycastHit2D{c, origin + dir * t, t});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
}

}  // namespace engine
