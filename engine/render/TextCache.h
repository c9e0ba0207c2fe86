#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace engine {

// Rendered texts as textures, keyed by everything that changes their pixels. SDL_ttf's own glyph cache
// is far too small for Hangul, so whole labels are kept instead; a label that does not change is drawn
// from its texture every frame. Plain text is rendered white and tinted when drawn, so a colour or
// alpha change costs nothing; text with colour markup is rendered in its colours. The cache keeps at
// most kMaxEntries texts and a pixel budget of textures (a label on screen holds its own texture, so
// what the bounds drop is only rendered again if it is asked for again): every new score would
// otherwise stay, and at a tall phone's resolution hundreds of them came to a hundred megabytes.
class TextCache {
public:
    struct Request {
        std::string text;
        std::string font;
        int pixelSize = 0;
        int wrapWidth = 0;  // pixels, 0: no wrapping
        HorizontalAlign align = HorizontalAlign::Left;
        float lineSpacing = 1;
        bool richText = true;
        Rgba8 color;  // only matters for rich text
    };
    struct Entry {
        std::shared_ptr<Texture> texture;  // null when the text draws nothing (empty, headless)
        float width = 0, height = 0;       // pixels of the laid-out text
        bool tinted = true;                // draw with the label's colour as tint
        uint64_t lastUse = 0;
    };

    std::shared_ptr<const Entry> Get(const Request& request);
    // Size only, without rendering: for layout and preferred sizes.
    std::pair<float, float> Measure(const Request& request);

    void Clear() {
        entries_.clear();
        pixels_ = 0;
    }
    size_t size() const { return entries_.size(); }
    // The pixels of the textures kept, and how many they may be (the device sets it to the screen).
    size_t pixels() const { return pixels_; }
    void SetPixelBudget(size_t pixels) { pixelBudget_ = pixels; }
    uint64_t renders() const { return renders_; }

    static constexpr size_t kMaxEntries = 768;
    static constexpr size_t kDefaultPixelBudget = 4u << 20;

private:
    static std::string KeyOf(const Request& r, bool includeColor);
    void Evict();

    std::unordered_map<std::string, std::shared_ptr<Entry>> entries_;
    std::unordered_map<std::string, std::pair<float, float>> sizes_;
    uint64_t clock_ = 0;
    uint64_t renders_ = 0;
    size_t pixels_ = 0;
    size_t pixelBudget_ = kDefaultPixelBudget;
};

}  // namespace engine
