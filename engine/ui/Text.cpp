/*
 * Turns a label into a request to the shared text cache, either to measure it for layout or to
 * fetch a texture and draw it as one quad. Requests are in screen pixels, so canvas units are
 * multiplied by the scale on the way in and results divided by it on the way out. Measuring,
 * fitting and drawing all build their request in RequestFor, which keeps them in agreement. The
 * fetched texture and the last best-fit size stay with the label and are reused while their inputs
 * match.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderContext.h"

namespace engine {

namespace {
HorizontalAlign HAlign(TextAnchor a) {
    const float x = AnchorX(a);
    return x == 0 ? HorizontalAlign::Left : x == 1 ? HorizontalAlign::Right : HorizontalAlign::Center;
}

// Screen pixels per canvas unit when no layout has run yet (preferred sizes asked early).
float DefaultScale() {
    // Layout uses a canvas 1080 units wide, so a 540-pixel screen gives 0.5. A width of zero falls
    // back to 1, which keeps callers from dividing by zero.
    const int w = Screen::width();
    return w > 0 ? static_cast<float>(w) / 1080.f : 1.f;
}
}  // namespace

// Copies the settings and the text but not the rendered texture or the fit result, so a copy works
// those out on its first draw. A new setting must be added to this list, or copies will get its
// default.
Text::Text(const Text& o)
    : Cloneable<Text, Graphic>(o),
      font(o.font),
      fontSize(o.fontSize),
      alignment(o.alignment),
      horizontalOverflow(o.horizontalOverflow),
      verticalOverflow(o.verticalOverflow),
      richText(o.richText),
      lineSpacing(o.lineSpacing),
      resizeTextForBestFit(o.resizeTextForBestFit),
      resizeTextMinSize(o.resizeTextMinSize),
      text_(o.text_) {}

TextCache::Request Text::RequestFor(float scale, float width, int size) const {
    TextCache::Request r;
    r.text = text_;
    r.font = font;
    r.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
    // Zero stands for no wrapping. Rounding down keeps lines inside the rectangle: 301 units at
    // scale 0.5 wrap at 150 pixels.
    r.wrapWidth = horizontalOverflow == HorizontalOverflow::Wrap && width > 0
                      ? std::max(1, static_cast<int>(std::floor(width * scale)))
                      : 0;
    r.align = HAlign(alignment);
    r.lineSpacing = lineSpacing;
    r.richText = richText;
    r.color = Rgba8::From(color());
    return r;
}

float Text::preferredWidth() const {
    const RectTransform* rt = rectTransform();
    const float scale = rt && rt->canvasScale() > 0 ? rt->canvasScale() : DefaultScale();
    // Passing a width of 0 turns wrapping off, so this is the width the text would like to have.
    auto req = RequestFor(scale, 0, fontSize);
    return Graphics::textCache().Measure(req).first / scale;
}

float Text::preferredHeight(float forWidth) const {
    const RectTransform* rt = rectTransform();
    const float scale = rt && rt->canvasScale() > 0 ? rt->canvasScale() : DefaultScale();
    // Uses fontSize as it is set, not the best-fit size, which depends on the rectangle that
    // layout is still deciding.
    auto req = RequestFor(scale, forWidth, fontSize);
    return Graphics::textCache().Measure(req).second / scale;
}

// Steps down from fontSize one unit at a time and measures each size, so a label of 40 that first
// fits at 33 costs eight measurements. The stored answer spares that on later frames. The minimum
// itself is accepted unmeasured, so text may still overflow there, and a fontSize already at or
// below the minimum is returned unchanged.
int Text::FittedSize(float scale, const Rect& r) {
    if (fitText_ == text_ && fitScale_ == scale && fitW_ == r.width && fitH_ == r.height &&
        fitFrom_ == fontSize)
        return fitSize_;
    int size = fontSize;
    while (size > resizeTextMinSize) {
        auto [w, h] = Graphics::textCache().Measure(RequestFor(scale, r.width, size));
        // Half a pixel of tolerance keeps rounding from forcing a smaller size.
        if (w <= r.width * scale + 0.5f && h <= r.height * scale + 0.5f) break;
        --size;
    }
    fitText_ = text_;
    fitScale_ = scale;
    fitW_ = r.width;
    fitH_ = r.height;
    fitFrom_ = fontSize;
    fitSize_ = size;
    return size;
}

// Every label shares ownership of one group object. Null entries are skipped, and a label fitted
// again later switches to the new group.
void Text::FitTogether(const std::vector<Text*>& labels) {
    auto group = std::make_shared<SizeGroup>();
    for (Text* t : labels)
        if (t) {
            group->members.emplace_back(t);
            t->sizeGroup_ = group;
        }
}

// Asks the other members for their own fitted size, not their group size, so members never call
// each other in a loop. With an own size of 36 and others at 40 and 30, the result is 30. Members
// that are hidden, empty or not best-fit have no say.
int Text::GroupSize(float scale, int own) const {
    for (const auto& ref : sizeGroup_->members) {
        Text* m = ref.get();
        if (!m || m == this || !m->resizeTextForBestFit || m->text_.empty() || !m->isActiveAndEnabled())
            continue;
        if (const RectTransform* mrt = m->rectTransform())
            own = std::min(own, m->FittedSize(scale, mrt->rect()));
    }
    return own;
}

void Text::EmitGraphic(UIRenderContext& ctx, const RectTransform& rt) {
    if (text_.empty()) return;
    const Rect r = rt.rect();
    int size = fontSize;
    if (resizeTextForBestFit) {
        size = FittedSize(ctx.scale, r);
        if (sizeGroup_) size = GroupSize(ctx.scale, size);
    }
    const TextCache::Request req = RequestFor(ctx.scale, r.width, size);
    // A tinted entry takes its colour when drawn, so a colour change alone does not fetch it
    // again. For other entries the colour is part of the comparison.
    const bool same = rendered_ && last_.text == req.text && last_.pixelSize == req.pixelSize &&
                      last_.wrapWidth == req.wrapWidth && last_.font == req.font &&
                      last_.align == req.align && last_.lineSpacing == req.lineSpacing &&
                      last_.richText == req.richText && (rendered_->tinted || last_.color == req.color);
    if (!same) {
        rendered_ = Graphics::textCache().Get(req);
        last_ = req;
    }
    if (!rendered_->texture || rendered_->width <= 0) return;
    const float w = rendered_->width / ctx.scale, h = rendered_->height / ctx.scale;
    // Place the text's box in the rectangle by the alignment; rows are snapped to whole pixels.
    const float x = r.x + (r.width - w) * AnchorX(alignment);
    // With a height of 100, text 40 high and a factor of 0.5, the box starts 30 below the top
    // edge.
    const float top = r.yMax() - (r.height - h) * AnchorY(alignment);
    const Color base = drawColor();
    // An untinted texture already carries the label's colour, so it is multiplied only by the
    // state tint, with the alpha of the draw colour.
    const Color tint = rendered_->tinted ? base : Color{stateTint().r, stateTint().g, stateTint().b, base.a};
    UIRenderContext local = ctx;
    if (verticalOverflow == VerticalOverflow::Truncate && h > r.height) {
        // Clip to the rectangle (an axis-aligned approximation for rotated labels).
        const Vector2 a = ctx.ToScreen(ctx.toCanvas.Apply({r.x, r.yMax()}));
        // Taking the minimum and the absolute difference makes the result independent of which
        // corner lands first on screen.
        const Vector2 b = ctx.ToScreen(ctx.toCanvas.Apply({r.xMax(), r.y}));
        DrawList::ClipRect clip{static_cast<int>(std::floor(std::min(a.x, b.x))),
                                static_cast<int>(std::floor(std::min(a.y, b.y))),
                                static_cast<int>(std::ceil(std::fabs(b.x - a.x))),
                                static_cast<int>(std::ceil(std::fabs(b.y - a.y)))};
        // Keeps only the overlap with the clip already in force, so a label cannot draw outside an
        // enclosing mask: 10 to 110 inside 50 to 200 leaves x 50 and width 60. Areas that do not
        // meet give a size of zero, not a negative one.
        if (ctx.clip >= 0) {
            const auto& outer = ctx.list->clips[static_cast<size_t>(ctx.clip)];
            const int x0 = std::max(clip.x, outer.x), y0 = std::max(clip.y, outer.y);
            const int x1 = std::min(clip.x + clip.w, outer.x + outer.w),
                      y1 = std::min(clip.y + clip.h, outer.y + outer.h);
            clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        }
        // The new clip goes into the local copy of the context, so the caller's clip stays as it
        // was for whatever is drawn next.
        local.clip = ctx.list->AddClip(clip);
    }
    local.Quad(rendered_->texture.get(), {0, 0, rendered_->width, rendered_->height}, {x, top - h, w, h},
               tint);
}

}  // namespace engine
