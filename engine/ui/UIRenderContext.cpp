#include "engine/ui/UIRenderContext.h"

#include <cmath>

#include "engine/render/Rgba8.h"

namespace engine {

void UIRenderContext::Quad(const Texture* texture, Rect source, Rect local, Color color) const {
    color.a *= alpha;
    if (color.a <= 0.f || local.width == 0 || local.height == 0) return;
    const Affine2& m = toCanvas;
    const Vector2 centre = ToScreen(m.Apply({local.x + local.width / 2, local.y + local.height / 2}));
    const float w = std::sqrt(m.a * m.a + m.b * m.b) * std::fabs(local.width) * scale;
    const float h = std::sqrt(m.c * m.c + m.d * m.d) * std::fabs(local.height) * scale;
    const float reach = std::max(w, h);
    if (centre.x + reach < 0 || centre.y + reach < 0 || centre.x - reach > screenWidth ||
        centre.y - reach > screenHeight)
        return;
    DrawList::Command cmd;
    cmd.texture = texture;
    cmd.sx = source.x;
    cmd.sy = source.y;
    cmd.sw = source.width;
    cmd.sh = source.height;
    cmd.dx = centre.x - w / 2;
    cmd.dy = centre.y - h / 2;
    cmd.dw = w;
    cmd.dh = h;
    cmd.angle = -std::atan2(m.b, m.a) * Mathf::Rad2Deg;
    if (std::fabs(cmd.angle) < 1e-3f) {
        // Unturned quads get whole-pixel edges, so the pieces of a sliced image meet without seams.
        cmd.angle = 0;
        const float x0 = std::round(cmd.dx), y0 = std::round(cmd.dy);
        cmd.dw = std::round(cmd.dx + cmd.dw) - x0;
        cmd.dh = std::round(cmd.dy + cmd.dh) - y0;
        cmd.dx = x0;
        cmd.dy = y0;
    }
    const bool mirrored = (m.a * m.d - m.b * m.c) < 0;
    cmd.flipY = mirrored != (local.height < 0);
    cmd.flipX = local.width < 0;
    cmd.color = Rgba8::From(color);
    cmd.clip = clip;
    list->commands.push_back(cmd);
}

}  // namespace engine
