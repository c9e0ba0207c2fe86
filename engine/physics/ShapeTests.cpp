#include "engine/physics/ShapeTests.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {
using Shape = Collider2D::Shape;
using Solid = ShapeTests::Solid;

Vector2 ToLocal(Vector2 d, float c, float s) {
    return {c * d.x + s * d.y, -s * d.x + c * d.y};
}

float Extent(Vector2 axis, const Solid& g) {
    return g.half.x * std::fabs(Vector2::Dot(axis, {g.cos, g.sin})) +
           g.half.y * std::fabs(Vector2::Dot(axis, {-g.sin, g.cos}));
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
bool SweptBoxBox(const Solid& a, const Solid& b, Vector2 rel) {
    const Vector2 axes[4] = {{a.cos, a.sin}, {-a.sin, a.cos}, {b.cos, b.sin}, {-b.sin, b.cos}};
    const Vector2 start = a.center - rel - b.center;
    float t0 = 0, t1 = 1;
    for (const Vector2& ax : axes) {
        const float reach = Extent(ax, a) + Extent(ax, b);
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
}  // namespace

bool ShapeTests::BoxBox(const Solid& a, const Solid& b) {
    const Vector2 axes[4] = {{a.cos, a.sin}, {-a.sin, a.cos}, {b.cos, b.sin}, {-b.sin, b.cos}};
    const Vector2 d = b.center - a.center;
    for (const Vector2& ax : axes)
        if (std::fabs(Vector2::Dot(d, ax)) > Extent(ax, a) + Extent(ax, b)) return false;
    return true;
}

bool ShapeTests::Swept(const Solid& mover, const Solid& target, Vector2 rel) {
    if (mover.shape == Shape::Circle && target.shape == Shape::Circle)
        return SegmentCircle(mover.center - rel, mover.center, target.center, mover.radius + target.radius);
    if (mover.shape == Shape::Box && target.shape == Shape::Box) return SweptBoxBox(mover, target, rel);
    // A circle and a box: the circle's centre moves past the box (the other way when the box moves).
    const bool circleMoves = mover.shape == Shape::Circle;
    const Solid& circle = circleMoves ? mover : target;
    const Solid& box = circleMoves ? target : mover;
    const Vector2 circleRel = circleMoves ? rel : Vector2{-rel.x, -rel.y};
    const Vector2 p1 = ToLocal(circle.center - box.center, box.cos, box.sin);
    const Vector2 p0 = p1 - ToLocal(circleRel, box.cos, box.sin);
    return SegmentRoundedBox(p0, p1, box.half, circle.radius);
}

bool ShapeTests::Ray(Vector2 origin, Vector2 dir, const Solid& s, float maxT, float* t) {
    if (s.shape == Shape::Box)
        return SlabEntry(ToLocal(origin - s.center, s.cos, s.sin), ToLocal(dir, s.cos, s.sin), s.half, maxT,
                         1e-9f, t);
    const Vector2 f = origin - s.center;
    const float cc = f.sqrMagnitude() - s.radius * s.radius;
    if (cc <= 0) {
        *t = 0;
        return true;
    }
    const float b = Vector2::Dot(f, dir);
    const float disc = b * b - cc;
    if (disc < 0) return false;
    const float hit = -b - std::sqrt(disc);
    if (hit < 0 || hit > maxT) return false;
    *t = hit;
    return true;
}

}  // namespace engine
