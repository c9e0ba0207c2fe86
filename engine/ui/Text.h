#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectRef.h"

#include "engine/render/TextAnchor.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A label: font (name, "" for the default Korean-capable font), size in canvas units, colour,
// alignment in its rectangle, wrapping, and colour markup ("<color=#00ff00>…</color>") when richText
// is on. Rendered once per change into a cached texture and drawn from it.
class Text : public Cloneable<Text, Graphic> {
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    Text() = default;
    Text(const Text& o);

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    std::string font;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
    bool richText = true;
    float lineSpacing = 1;
    // Shrinks the font (down to minSize) until the text fits its rectangle.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    // Best-fit labels fitted together are drawn at one size, the smallest any of them needs (of those
    // showing), so one long caption in a row does not end up smaller than its neighbours. A copy of a
    // label is in no group.
    static void FitTogether(const std::vector<Text*>& labels);

    float preferredWidth() const override;
    float preferredHeight(float forWidth) const override;

    void EmitGraphic(UIRenderContext& ctx, const RectTransform& rect) override;

private:
    TextCache::Request RequestFor(float scale, float width, int size) const;
    int FittedSize(float scale, const Rect& r);

    struct SizeGroup {
        std::vector<ObjectRef<Text>> members;
    };
    int GroupSize(float scale, int own) const;

    std::string text_;
    std::shared_ptr<SizeGroup> sizeGroup_;
    std::shared_ptr<const TextCache::Entry> rendered_;
    TextCache::Request last_;
    // The last best-fit answer and what it was for, so a label that does not change is not refitted.
    std::string fitText_;
    float fitScale_ = 0, fitW_ = 0, fitH_ = 0;
    int fitFrom_ = 0, fitSize_ = 0;
};

}  // namespace engine
