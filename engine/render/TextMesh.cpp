/*
 * Draws a text as one textured quad each frame. Emit works out how many pixels an em covers on
 * screen, gets a texture of that size from the shared text cache, and converts its pixel size back
 * to world units for WorldRenderContext::Quad. rendered_ and last_ remember the previous answer,
 * so an unchanged text skips the cache lookup, and the held reference keeps its texture alive
 * after the cache evicts it.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/WorldRenderContext.h"

namespace engine {

namespace {
constexpr int kMaxPixelSize = 256;
}

// Copies the settings but leaves rendered_ and last_ empty, so a copy asks the cache on its first
// Emit. A new setting must be added to this list or clones lose it.
TextMesh::TextMesh(const TextMesh& o)
    : Cloneable<TextMesh, Renderer>(o),
      ColorTarget(o),
      text_(o.text_),
      font_(o.font_),
      fontSize_(o.fontSize_),
      characterSize_(o.characterSize_),
      lineSpacing_(o.lineSpacing_),
      anchor_(o.anchor_),
      alignment_(o.alignment_),
      richText_(o.richText_),
      color_(o.color_) {}

void TextMesh::Emit(WorldRenderContext& ctx) {
    if (text_.empty() || color_.a <= 0) return;
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    // Font size 13 with characterSize 1 gives an em of 1.3 world units, or 130 pixels at scale 1
    // and 100 pixels per unit.
    const float em = static_cast<float>(fontSize_ > 0 ? fontSize_ : 13) * characterSize_ / 10.f;
    const float screenEm = em * std::fabs(scale.y) * ctx.pixelsPerUnit();
    if (screenEm < 1.f) return;
    const int pixelSize = std::clamp(static_cast<int>(std::lround(screenEm)), 1, kMaxPixelSize);

    TextCache::Request req;
    req.text = text_;
    req.font = font_;
    // wrapWidth keeps its default 0, so only newlines in the text break lines.
    req.pixelSize = pixelSize;
    req.align = alignment_;
    req.lineSpacing = lineSpacing_;
    req.richText = richText_;
    req.color = Rgba8::From(color_);
    // Only ask the cache when something that changes the pixels changed.
    const bool same = rendered_ && last_.text == req.text && last_.pixelSize == req.pixelSize &&
                      last_.font == req.font && last_.align == req.align &&
                      last_.lineSpacing == req.lineSpacing && last_.richText == req.richText &&
                      (rendered_->tinted || last_.color == req.color);
    if (!same) {
        rendered_ = Graphics::textCache().Get(req);
        last_ = req;
    }
    if (rendered_->width <= 0 || !rendered_->texture) return;

    // World size of the rendered text; pixelSize may be clamped, so scale back to the wanted size.
    const float k = screenEm / static_cast<float>(pixelSize) / ctx.pixelsPerUnit();
    const float w = rendered_->width * k, h = rendered_->height * k;
    // Offset from the anchor point to the text's centre, in the object's rotated axes.
    const float ox = (0.5f - AnchorX(anchor_)) * w * (scale.x < 0 ? -1.f : 1.f);
    // World y points up while AnchorY counts downwards: UpperLeft gives ox = w / 2 and oy = -h /
    // 2, so the text hangs to the lower right of the position.
    const float oy = (AnchorY(anchor_) - 0.5f) * h;
    const float rad = t.rotationZ() * Mathf::Deg2Rad;
    const Vector3 p = t.position();
    const Vector3 centre{p.x + ox * std::cos(rad) - oy * std::sin(rad),
                         p.y + ox * std::sin(rad) + oy * std::cos(rad), p.z};
    const Color tint = rendered_->tinted ? color_ : Color{1, 1, 1, color_.a};
    Rect src{0, 0, rendered_->width, rendered_->height};
    ctx.Quad(rendered_->texture.get(), src, centre, {w * (scale.x < 0 ? -1.f : 1.f), h}, t.rotationZ(), tint);
}

}  // namespace engine
