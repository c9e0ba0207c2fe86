#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderContext.h"

namespace engine {

void Image::SetSprite(const std::shared_ptr<SpriteAtlas>& atlas, std::string_view name) {
    sprite_ = atlas ? atlas->GetSprite(name) : nullptr;
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    if (auto* rt = rectTransform()) {
        rt->anchorMax = rt->anchorMin;
        rt->sizeDelta = sprite_->size;
    }
}

float Image::preferredWidth() const {
    return sprite_ ? sprite_->size.x : -1;
}
float Image::preferredHeight(float) const {
    return sprite_ ? sprite_->size.y : -1;
}

void Image::EmitPie(UIRenderContext& ctx, const Texture* tex, Rect source, Rect dst, Color c) const {
    const float amount = std::clamp(fillAmount, 0.f, 1.f);
    if (amount <= 0.f || dst.width <= 0 || dst.height <= 0) return;
    // The edge of the rectangle where a ray from its centre at `angle` (clockwise from up) leaves it.
    const Vector2 centre = dst.center();
    const float hw = dst.width / 2, hh = dst.height / 2;
    // Takes the nearer of the side and the top or bottom along the ray. A direction component near
    // zero gets the distance 1e9, so that axis cannot win: in a 200 x 100 rectangle, angle 0 gives
    // 50 and lands on the top middle.
    auto edge = [&](float angle) {
        const Vector2 d{std::sin(angle), std::cos(angle)};
        const float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e9f;
        const float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e9f;
        const float t = std::min(tx, ty);
        return Vector2{centre.x + d.x * t, centre.y + d.y * t};
    };
    const float end = amount * 2.f * Mathf::PI;
    std::vector<Vector2> fan{centre, edge(0.f)};
    // The corners passed on the way, clockwise from the top right one.
    const float corner = std::atan2(hw, hh);  // angle of the top right corner
    // Without these points the fan would cut straight across the corners. Half of a square ends at
    // 180 degrees, so the corners at 45 and 135 are added.
    for (float a : {corner, Mathf::PI - corner, Mathf::PI + corner, 2.f * Mathf::PI - corner})
        if (a < end) fan.push_back(edge(a));
    fan.push_back(edge(end));
    ctx.Fan(tex, source, dst, fan, c);
}

void Image::EmitGraphic(UIRenderContext& ctx, const RectTransform& rt) {
    const Rect r = rt.rect();
    const Color c = drawColor();
    if (!sprite_) {
        if (type == Type::Filled && fillAmount < 1.f)
            EmitPie(ctx, nullptr, {}, r, c);
        else
            ctx.Quad(nullptr, {}, r, c);
        return;
    }
    const Sprite& s = *sprite_;
    const Texture* tex = s.texture.get();
    if (type != Type::Sliced || !(border[0] || border[1] || border[2] || border[3] || s.hasBorder())) {
        Rect dst = r;
        if (preserveAspect && s.size.x > 0 && s.size.y > 0) {
            const float k = std::min(r.width / s.size.x, r.height / s.size.y);
            const float w = s.size.x * k, h = s.size.y * k;
            dst = {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
        }
        if (type == Type::Filled && fillAmount < 1.f)
            EmitPie(ctx, tex, s.textureRect, dst, c);
        else
            ctx.Quad(tex, s.textureRect, dst, c);
        return;
    }
    // Nine slices. Borders shrink together when the element is smaller than both borders.
    const auto& b = (border[0] || border[1] || border[2] || border[3]) ? border : s.border;
    const float kx = s.size.x > 0 ? s.textureRect.width / s.size.x : 1,
                ky = s.size.y > 0 ? s.textureRect.height / s.size.y : 1;
    float l = std::max(b[0], 0.f), bo = std::max(b[1], 0.f), rr = std::max(b[2], 0.f),
          t = std::max(b[3], 0.f);
    // Borders that meet (or cross) inside the sprite would leave the stretched middle with no source
    // pixels, a see-through band across the image: they give way together until a texel is left between.
    auto keepCentre = [](float& a, float& c, float spriteSize, float texels) {
        const float sum = a + c;
        const float room = spriteSize - (texels > 1 ? spriteSize / texels : spriteSize);
        if (sum <= room || sum <= 0) return;
        const float k = std::max(room, 0.f) / sum;
        a *= k;
        c *= k;
    };
    keepCentre(l, rr, s.size.x, s.textureRect.width);
    keepCentre(bo, t, s.size.y, s.textureRect.height);
    const float fitX = (l + rr) > r.width && (l + rr) > 0 ? r.width / (l + rr) : 1.f;
    const float fitY = (bo + t) > r.height && (bo + t) > 0 ? r.height / (bo + t) : 1.f;
    const float xs[4] = {r.x, r.x + l * fitX, r.xMax() - rr * fitX, r.xMax()};
    const float ys[4] = {r.y, r.y + bo * fitY, r.yMax() - t * fitY, r.yMax()};  // up from the bottom
    const Rect tr = s.textureRect;
    const float us[4] = {tr.x, tr.x + l * kx, tr.xMax() - rr * kx, tr.xMax()};
    const float vs[4] = {tr.yMax(), tr.yMax() - bo * ky, tr.y + t * ky, tr.y};  // texture rows run down
    for (int yi = 0; yi < 3; ++yi) {
        for (int xi = 0; xi < 3; ++xi) {
            if (xi == 1 && yi == 1 && !fillCenter) continue;
            const Rect dst{xs[xi], ys[yi], xs[xi + 1] - xs[xi], ys[yi + 1] - ys[yi]};
            const Rect src{us[xi], vs[yi + 1], us[xi + 1] - us[xi], vs[yi] - vs[yi + 1]};
            if (dst.width <= 0 || dst.height <= 0 || src.width <= 0 || src.height <= 0) continue;
            ctx.Quad(tex, src, dst, c);
        }
    }
}

}  // namespace engine
