#include "engine/ui/UIRenderContext.h"

#include <cmath>

#include "engine/render/Rgba8.h"

namespace engine {

void UIRenderContext::Quad(const Texture* texture, Rect source, Rect local, Color color) const {
    color = color * tint;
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
    DrawList::Command cmd =
        DrawList::Command::CentredQuad(texture, source, centre, w, h, -std::atan2(m.b, m.a) * Mathf::Rad2Deg);
    const bool mirrored = (m.a * m.d - m.b * m.c) < 0;
    cmd.flipY = mirrored != (local.height < 0);
    cmd.flipX = local.width < 0;
    cmd.color = Rgba8::From(color);
    cmd.clip = clip;
    list->commands.push_back(cmd);
}

}  // namespace engine
