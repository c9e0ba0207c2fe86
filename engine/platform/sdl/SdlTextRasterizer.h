#pragma once

#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/render/TextRasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// SDL_ttf text: opens each font once per pixel size (a few sizes kept, least recently used closed),
// splits text into runs by which font has the glyphs (the requested font first, then the fallbacks)
// and draws blended (anti-aliased) runs into one image.
class SdlTextRasterizer : public TextRasterizer {
public:
    SdlTextRasterizer();
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    bool ok() const { return ok_; }

    float Advance(const std::string& font, int pixelSize, std::string_view utf8) override;
    float LineHeight(const std::string& font, int pixelSize) override;
    PixelImage Render(const TextLayout& layout, const std::string& font, int pixelSize,
                      Rgba8 baseColor) override;

    // Whether some font in the chain can draw the code point (for tests and diagnostics).
    bool CanRender(const std::string& font, int pixelSize, char32_t cp);

private:
    struct Piece {
        std::string text;
        TTF_Font* font;
    };
    std::vector<TTF_Font*> Chain(const std::string& font, int pixelSize);
    TTF_Font* Open(const std::filesystem::path& file, int pixelSize);
    std::vector<Piece> Split(const std::vector<TTF_Font*>& chain, std::string_view utf8);

    bool ok_ = false;
    struct Key {
        std::string file;
        int size;
        // Spelled out: the browser build's libc++ has no operator<=> for std::string.
        bool operator==(const Key&) const = default;
        bool operator<(const Key& o) const { return size != o.size ? size < o.size : file < o.file; }
    };
    std::map<Key, TTF_Font*> open_;
    std::list<Key> lru_;
    std::map<std::string, std::filesystem::path> resolved_;
    std::vector<std::filesystem::path> fallbacks_;
    bool warnedMissing_ = false;
};

}  // namespace engine
