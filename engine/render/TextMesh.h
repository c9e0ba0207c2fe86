#pragma once

#include <memory>
#include <string>

#include "engine/render/ColorTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/TextCache.h"

namespace engine {

// Text in the world, such as the number on a block. One em is fontSize x characterSize / 10 world
// units (fontSize 0 counts as 13). The text is rendered at the pixel size it shows on screen and
// re-rendered only when that size or the text changes.
class TextMesh : public Cloneable<TextMesh, Renderer>, public ColorTarget {
public:
    TextMesh() = default;
    TextMesh(const TextMesh& o);

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    int fontSize() const { return fontSize_; }
    void setFontSize(int s) { fontSize_ = s; }
    float characterSize() const { return characterSize_; }
    void setCharacterSize(float s) { characterSize_ = s; }
    TextAnchor anchor() const { return anchor_; }
    void setAnchor(TextAnchor a) { anchor_ = a; }
    HorizontalAlign alignment() const { return alignment_; }
    void setAlignment(HorizontalAlign a) { alignment_ = a; }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s) { lineSpacing_ = s; }
    const std::string& font() const { return font_; }
    void setFont(std::string f) { font_ = std::move(f); }
    bool richText() const { return richText_; }
    void setRichText(bool r) { richText_ = r; }
    Color color() const override { return color_; }
    void setColor(Color c) override { color_ = c; }

    void Emit(WorldRenderContext& ctx) override;

private:
    std::string text_;
    std::string font_;
    int fontSize_ = 0;
    float characterSize_ = 1;
    float lineSpacing_ = 1;
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
    HorizontalAlign alignment_ = HorizontalAlign::Center;
    bool richText_ = true;
    Color color_ = Color::white();
    std::shared_ptr<const TextCache::Entry> rendered_;
    TextCache::Request last_;
};

}  // namespace engine
