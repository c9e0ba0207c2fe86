/*
 * Measures and draws text with SDL_ttf. Chain turns a font name into open fonts in order of
 * preference, Split cuts the text into pieces by the font that has the glyphs, and Advance and
 * Render both walk such pieces, so measured and drawn widths agree. open_ owns the fonts and lru_
 * orders the same keys by last use, so the two must change together. Font pointers in chains and
 * pieces are borrowed, and hold until Open closes that font to make room.
 */
#include "engine/platform/sdl/SdlTextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/assets/FontLocator.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {
// Must exceed the number of fonts in one chain: Open closes the oldest beyond this limit, and a
// chain needs its fonts open together.
constexpr size_t kMaxOpenFonts = 24;
constexpr int kMinSize = 4, kMaxSize = 512;
}  // namespace

SdlTextRasterizer::SdlTextRasterizer() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        std::fprintf(stderr, "[text] SDL_ttf failed to start: %s\n", TTF_GetError());
        return;
    }
    ok_ = true;
    fallbacks_ = FontLocator::Fallbacks();
}

SdlTextRasterizer::~SdlTextRasterizer() {
    // Fonts are closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (auto& [key, font] : open_) TTF_CloseFont(font);
    if (ok_) TTF_Quit();
}

TTF_Font* SdlTextRasterizer::Open(const std::filesystem::path& file, int pixelSize) {
    // Clamped before the lookup, so sizes 2 and 4 share one entry.
    Key key{file.string(), std::clamp(pixelSize, kMinSize, kMaxSize)};
    if (auto it = open_.find(key); it != open_.end()) {
        lru_.remove(key);
        lru_.push_front(key);
        return it->second;
    }
    TTF_Font* f = TTF_OpenFont(key.file.c_str(), key.size);
    if (!f) {
        std::fprintf(stderr, "[text] cannot open font %s: %s\n", key.file.c_str(), TTF_GetError());
        return nullptr;
    }
    // Glyph outlines are hinted lightly: crisper Hangul at small sizes without the heavy distortion.
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    open_[key] = f;
    lru_.push_front(key);
    // The new key is at the front, so it is not the one closed. The key at the back is needed for
    // both the close and the erase, so it is popped last.
    while (lru_.size() > kMaxOpenFonts) {
        TTF_CloseFont(open_[lru_.back()]);
        open_.erase(lru_.back());
        lru_.pop_back();
    }
    return f;
}

std::vector<TTF_Font*> SdlTextRasterizer::Chain(const std::string& font, int pixelSize) {
    std::vector<TTF_Font*> chain;
    if (!ok_) return chain;
    auto it = resolved_.find(font);
    if (it == resolved_.end()) {
        auto path = FontLocator::Find(font);
        if (!path && !font.empty()) {
            std::fprintf(stderr, "[text] font '%s' not found, using the default font\n", font.c_str());
            path = FontLocator::DefaultFont();
        }
        if (!path && !warnedMissing_) {
            warnedMissing_ = true;
            std::fprintf(stderr,
                         "[text] no Korean-capable font found (install fonts-nanum or set SKORBIT_FONT)\n");
        }
        // A failed search is stored as an empty path, so the search and its messages are not
        // repeated for that name.
        it = resolved_.emplace(font, path.value_or(std::filesystem::path{})).first;
    }
    if (!it->second.empty())
        if (TTF_Font* f = Open(it->second, pixelSize)) chain.push_back(f);
    // The main font is left out here when it is also a fallback, so it is not asked twice for a
    // glyph.
    for (const auto& fb : fallbacks_)
        if (fb != it->second)
            if (TTF_Font* f = Open(fb, pixelSize)) chain.push_back(f);
    return chain;
}

std::vector<SdlTextRasterizer::Piece> SdlTextRasterizer::Split(const std::vector<TTF_Font*>& chain,
                                                               std::string_view utf8) {
    std::vector<Piece> pieces;
    if (chain.empty()) return pieces;
    for (size_t pos = 0; pos < utf8.size();) {
        const size_t start = pos;
        const char32_t cp = Utf8::Next(utf8, pos);
        // Stays the choice when no font has the glyph, and for spaces at the start of the text.
        TTF_Font* use = chain.front();
        // Spaces and controls stay with the current piece's font so runs do not fragment.
        if (cp > 0x20) {
            for (TTF_Font* f : chain) {
                // The older call takes 16 bits, so U+1F600 would be cut to U+F600 and test the
                // wrong glyph.
                if (cp <= 0xFFFF ? TTF_GlyphIsProvided(f, static_cast<Uint16>(cp))
                                 : TTF_GlyphIsProvided32(f, cp)) {
                    use = f;
                    break;
                }
            }
        } else if (!pieces.empty()) {
            use = pieces.back().font;
        }
        // If the main font lacks Hangul, "A 가 B" becomes "A " in the main font, "가 " in a fallback
        // and "B" in the main font again.
        if (pieces.empty() || pieces.back().font != use) pieces.push_back({"", use});
        pieces.back().text.append(utf8.substr(start, pos - start));
    }
    return pieces;
}

bool SdlTextRasterizer::CanRender(const std::string& font, int pixelSize, char32_t cp) {
    for (TTF_Font* f : Chain(font, pixelSize))
        if (TTF_GlyphIsProvided32(f, cp)) return true;
    return false;
}

// Whole pieces are measured, so kerning inside a piece counts but not across a change of font.
// With no font open the width is 0.
float SdlTextRasterizer::Advance(const std::string& font, int pixelSize, std::string_view utf8) {
    float total = 0;
    for (const auto& p : Split(Chain(font, pixelSize), utf8)) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(p.font, p.text.c_str(), &w, &h) == 0) total += static_cast<float>(w);
    }
    return total;
}

float SdlTextRasterizer::LineHeight(const std::string& font, int pixelSize) {
    auto chain = Chain(font, pixelSize);
    // Without a font the height is estimated, 24 for size 20, so lines still take up space.
    if (chain.empty()) return static_cast<float>(pixelSize) * 1.2f;
    return static_cast<float>(TTF_FontHeight(chain.front()));
}

PixelImage SdlTextRasterizer::Render(const TextLayout& layout, const std::string& font, int pixelSize,
                                     Rgba8 baseColor) {
    const int w = static_cast<int>(std::ceil(layout.width)), h = static_cast<int>(std::ceil(layout.height));
    PixelImage image(w, h);
    auto chain = Chain(font, pixelSize);
    // Without a font the image still has the layout's size.
    if (chain.empty() || image.empty()) return image;
    const int ascent = TTF_FontAscent(chain.front());
    const float lineBox = static_cast<float>(TTF_FontHeight(chain.front()));
    for (const auto& line : layout.lines) {
        // Extra line spacing is shared above and below the glyphs.
        const int lineTop = static_cast<int>(std::lround(line.y + (layout.lineHeight - lineBox) / 2));
        for (const auto& seg : line.segments) {
            const Rgba8 c = seg.color.value_or(baseColor);
            const SDL_Color color{c.r, c.g, c.b, c.a};
            float x = seg.x;
            for (const auto& p : Split(chain, seg.text)) {
                int pw = 0, ph = 0;
                // The pen moves by this measured width rather than the surface's, as Advance does,
                // and still moves if drawing the piece fails.
                TTF_SizeUTF8(p.font, p.text.c_str(), &pw, &ph);
                SDL_Surface* s = TTF_RenderUTF8_Blended(p.font, p.text.c_str(), color);
                if (s) {
                    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
                    SDL_FreeSurface(s);
                    if (conv) {
                        PixelImage glyphs(conv->w, conv->h);
                        SDL_LockSurface(conv);
                        // Copied row by row, because a surface's pitch may include padding while
                        // the image takes exactly 4 bytes a pixel.
                        for (int y = 0; y < conv->h; ++y)
                            std::memcpy(&glyphs.at(0, y),
                                        static_cast<uint8_t*>(conv->pixels) + y * conv->pitch,
                                        static_cast<size_t>(conv->w) * 4);
                        SDL_UnlockSurface(conv);
                        SDL_FreeSurface(conv);
                        // Fallback fonts sit on the main font's baseline.
                        const int baselineShift = ascent - TTF_FontAscent(p.font);
                        image.BlendOver(glyphs, static_cast<int>(std::lround(x)), lineTop + baselineShift);
                    }
                }
                x += static_cast<float>(pw);
            }
        }
    }
    return image;
}

}  // namespace engine
