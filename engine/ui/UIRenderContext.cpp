/*
 * Turns rectangles and convex polygons in element units into draw commands in screen pixels. Both
 * methods multiply the colour by tint and alpha, skip what would be invisible, and append one
 * command to list under the current clip. Quad breaks the matrix down into centre, size, angle and
 * flips, while Fan transforms the points themselves and appends triangles.
 */
#include "engine/ui/UIRenderContext.h"

#include <cmath>

#include "engine/render/Rgba8.h"
#include "engine/render/Texture.h"

namespace engine {

void UIRenderContext::Quad(const Texture* texture, Rect source, Rect local, Color color) const {
    color = color * tint;
    color.a *= alpha;
    if (color.a <= 0.f || local.width == 0 || local.height == 0) return;
    const Affine2& m = toCanvas;
    const Vector2 centre = ToScreen(m.Apply({local.x + local.width / 2, local.y + local.height / 2}));
    // (a, b) and (c, d) are the images of the element's x and y axes, so their lengths give the
    // scale along each axis whatever the rotation.
    const float w = std::sqrt(m.a * m.a + m.b * m.b) * std::fabs(local.width) * scale;
    const float h = std::sqrt(m.c * m.c + m.d * m.d) * std::fabs(local.height) * scale;
    // A rotated quad extends at most half its diagonal from the centre, about 0.71 times the
    // longer side, so this reach does not cull a visible one.
    const float reach = std::max(w, h);
    if (centre.x + reach < 0 || centre.y + reach < 0 || centre.x - reach > screenWidth ||
        centre.y - reach > screenHeight)
        return;
    DrawList::Command cmd =
        DrawList::Command::CentredQuad(texture, source, centre, w, h, -std::atan2(m.b, m.a) * Mathf::Rad2Deg);
    // The angle comes from the x axis alone, so mirroring has to become a vertical flip: scale
    // (-1, 1) gives 180 degrees plus flipY. A negative height flips once more and cancels it.
    const bool mirrored = (m.a * m.d - m.b * m.c) < 0;
    cmd.flipY = mirrored != (local.height < 0);
    cmd.flipX = local.width < 0;
    cmd.color = Rgba8::From(color);
    cmd.clip = clip;
    list->commands.push_back(cmd);
}

void UIRenderContext::Fan(const Texture* texture, Rect source, Rect local, const std::vector<Vector2>& points,
                          Color color) const {
    color = color * tint;
    color.a *= alpha;
    if (color.a <= 0.f || points.size() < 3 || local.width == 0 || local.height == 0) return;
    const float tw = texture ? static_cast<float>(std::max(1, texture->width())) : 1.f;
    const float th = texture ? static_cast<float>(std::max(1, texture->height())) : 1.f;
    const Rgba8 rgba = Rgba8::From(color);
    auto vertex = [&](Vector2 p) {
        const Vector2 s = ToScreen(toCanvas.Apply(p));
        const float fx = (p.x - local.x) / local.width, fy = (p.y - local.y) / local.height;
        // Texture rows run down; the element's y runs up.
        return DrawList::Vertex{s.x, s.y, rgba, (source.x + fx * source.width) / tw,
                                (source.y + (1.f - fy) * source.height) / th};
    };
    const uint32_t first = static_cast<uint32_t>(list->vertices.size());
    const DrawList::Vertex hub = vertex(points[0]);
    // n points make n - 2 triangles, so five points append nine vertices.
    for (size_t i = 1; i + 1 < points.size(); ++i)
        list->vertices.insert(list->vertices.end(), {hub, vertex(points[i]), vertex(points[i + 1])});
    DrawList::Command cmd;
    cmd.kind = DrawList::Command::Kind::Triangles;
    cmd.texture = texture;
    cmd.firstVertex = first;
    cmd.vertexCount = static_cast<uint32_t>(list->vertices.size()) - first;
    cmd.color = rgba;
    cmd.clip = clip;
    list->commands.push_back(cmd);
}

}  // namespace engine
