/*
 * Projects the points to the screen, widens the segments between them into a band and appends it
 * to the frame's shared vertex list, followed by one command that names the range added. With
 * fewer than two points nothing is emitted.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/WorldRenderContext.h"

namespace engine {

Vector3 LineRenderer::GetPosition(int i) const {
    if (i < 0 || i >= positionCount()) return {};
    return positions_[static_cast<size_t>(i)];
}

void LineRenderer::SetPosition(int i, Vector3 p) {
    if (i < 0 || i >= positionCount()) return;
    positions_[static_cast<size_t>(i)] = p;
}

void LineRenderer::Emit(WorldRenderContext& ctx) {
    const size_t n = positions_.size();
    if (n < 2) return;
    std::vector<Vector2> pts(n);
    for (size_t i = 0; i < n; ++i)
        pts[i] = ctx.ToScreen(useWorldSpace_ ? positions_[i] : transform().TransformPoint(positions_[i]));

    auto& verts = ctx.list().vertices;
    const uint32_t first = static_cast<uint32_t>(verts.size());
    // Both segments that share a point call this with the same arguments, so their corners
    // coincide and the band has no gap at the joint.
    auto at = [&](size_t i, float side) {
        // Offset along the average normal of the segments meeting at point i (a mitre-free joint).
        Vector2 dir{};
        if (i > 0) dir += (pts[i] - pts[i - 1]).normalized();
        if (i + 1 < n) dir += (pts[i + 1] - pts[i]).normalized();
        dir = dir.normalized();
        // Progress counts points, not distance: with 5 points, point 1 sits at 0.25 however long
        // its segment is.
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // Widths are in world units: at 100 pixels per unit a width of 0.1 gives 5 pixels on
        // either side.
        const float half = Mathf::LerpUnclamped(startWidth_, endWidth_, t) * ctx.pixelsPerUnit() / 2;
        const Vector2 normal{-dir.y, dir.x};
        DrawList::Vertex v;
        v.x = pts[i].x + normal.x * half * side;
        v.y = pts[i].y + normal.y * half * side;
        v.color = Rgba8::From(Color::Lerp(startColor_, endColor_, t));
        return v;
    };
    for (size_t i = 0; i + 1 < n; ++i) {
        // Segments shorter than a thousandth of a pixel add no triangles.
        if ((pts[i + 1] - pts[i]).sqrMagnitude() < 1e-6f) continue;
        const DrawList::Vertex a = at(i, 1), b = at(i, -1), c = at(i + 1, 1), d = at(i + 1, -1);
        verts.insert(verts.end(), {a, b, c, b, d, c});
    }
    const uint32_t count = static_cast<uint32_t>(verts.size()) - first;
    if (count == 0) return;
    DrawList::Command cmd;
    cmd.kind = DrawList::Command::Kind::Triangles;
    cmd.firstVertex = first;
    cmd.vertexCount = count;
    ctx.list().commands.push_back(cmd);
}

}  // namespace engine
