/*
 * Turns text requests into shared textures and sizes. Get looks up a key built from the request,
 * and on a miss lays the text out, renders it if the device draws pixels, makes room and stores
 * the entry. Measure keeps sizes in a separate map that neither eviction nor Clear touches. The
 * running pixel total must change with each insertion and removal, or the budget check drifts.
 */
#include "engine/render/TextCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Graphics.h"

namespace engine {

namespace {
size_t PixelsOf(const TextCache::Entry& e) {
    return e.texture ? static_cast<size_t>(e.texture->width()) * static_cast<size_t>(e.texture->height()) : 0;
}

// Only a run with its own colour counts; other rich text still takes the white, tinted path.
bool HasMarkup(const TextCache::Request& r) {
    if (!r.richText) return false;
    for (const auto& run : RichText::Parse(r.text))
        if (run.color) return true;
    return false;
}

std::vector<RichText::Run> RunsOf(const TextCache::Request& r) {
    return r.richText ? RichText::Parse(r.text) : RichText::Plain(r.text);
}
}  // namespace

std::string TextCache::KeyOf(const Request& r, bool includeColor) {
    std::string key;
    key.reserve(r.text.size() + r.font.size() + 32);
    key += r.text;
    key += '\x1f';
    key += r.font;
    key += '\x1f';
    // Line spacing is keyed in thousandths, so 1.25 becomes 1250 and differences that round away
    // share an entry.
    key += std::to_string(r.pixelSize) + ':' + std::to_string(r.wrapWidth) + ':' +
           std::to_string(static_cast<int>(r.align)) + ':' +
           std::to_string(std::lround(r.lineSpacing * 1000)) + ':' + (r.richText ? '1' : '0');
    if (includeColor) key += ':' + std::to_string(r.color.packed());
    return key;
}

std::pair<float, float> TextCache::Measure(const Request& r) {
    const std::string key = KeyOf(r, false);
    if (auto it = sizes_.find(key); it != sizes_.end()) return it->second;
    auto layout = TextLayout::Build(RunsOf(r), r.font, r.pixelSize, static_cast<float>(r.wrapWidth), r.align,
                                    r.lineSpacing, Graphics::text());
    // Sizes have no age, so the whole map is dropped once it holds more than 3072; they are just
    // measured again.
    if (sizes_.size() > kMaxEntries * 4) sizes_.clear();
    return sizes_[key] = {layout.width, layout.height};
}

std::shared_ptr<const TextCache::Entry> TextCache::Get(const Request& r) {
    ++clock_;
    const bool markup = HasMarkup(r);
    // Colour joins the key only with markup, so a red and a blue plain label share one white
    // texture.
    const std::string key = KeyOf(r, markup);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second->lastUse = clock_;
        return it->second;
    }
    auto entry = std::make_shared<Entry>();
    entry->tinted = !markup;
    entry->lastUse = clock_;
    if (!r.text.empty() && r.pixelSize > 0) {
        auto layout = TextLayout::Build(RunsOf(r), r.font, r.pixelSize, static_cast<float>(r.wrapWidth),
                                        r.align, r.lineSpacing, Graphics::text());
        entry->width = layout.width;
        entry->height = layout.height;
        RenderDevice& device = Graphics::device();
        if (device.drawsPixels() && layout.width > 0 && layout.height > 0) {
            const Rgba8 base = markup ? r.color : Rgba8{255, 255, 255, 255};
            PixelImage img = Graphics::text().Render(layout, r.font, r.pixelSize, base);
            if (!img.empty()) entry->texture = device.CreateTexture(img);
            // Rendered again the same way if the device loses its textures.
            if (entry->texture)
                entry->texture->setSource([r, base] {
                    auto again =
                        TextLayout::Build(RunsOf(r), r.font, r.pixelSize, static_cast<float>(r.wrapWidth),
                                          r.align, r.lineSpacing, Graphics::text());
                    return Graphics::text().Render(again, r.font, r.pixelSize, base);
                });
            ++renders_;
        }
    }
    // Evicting before the insertion keeps the new entry from being dropped; one larger than the
    // budget is still stored.
    if (entries_.size() >= kMaxEntries || pixels_ + PixelsOf(*entry) > pixelBudget_) Evict();
    entries_[key] = entry;
    pixels_ += PixelsOf(*entry);
    return entry;
}

void TextCache::Evict() {
    // The least recently used go until half the entries and half the pixels are left; labels still on
    // screen keep their own reference.
    std::vector<std::pair<uint64_t, std::string>> byAge;
    // Keys are copied so that erasing entries cannot invalidate the list being walked.
    byAge.reserve(entries_.size());
    for (const auto& [k, e] : entries_) byAge.emplace_back(e->lastUse, k);
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [age, key] : byAge) {
        // Both limits must hold: with 768 entries at least 384 go, even if pixels are few.
        if (entries_.size() <= kMaxEntries / 2 && pixels_ <= pixelBudget_ / 2) break;
        auto it = entries_.find(key);
        pixels_ -= PixelsOf(*it->second);
        entries_.erase(it);
    }
}

}  // namespace engine
