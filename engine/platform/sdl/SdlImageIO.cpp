/*
 * Turns pictures into PNG bytes and back through SDL_image. Saving encodes the whole picture into
 * memory first and only then touches the disk, so a failed encoding leaves the target file alone.
 * Loading converts whatever format the file held to RGBA and copies it into a picture of the
 * engine's own.
 */
#include "engine/platform/sdl/SdlImageIO.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/AtomicFile.h"

namespace engine {

namespace {

// An SDL stream that collects what is written to it in memory.
SDL_RWops* MemoryWriter(std::vector<std::uint8_t>& out) {
    // The stream only borrows `out`, which must outlive it. Null when SDL cannot allocate the
    // stream.
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    // SDL_SetError returns -1, which is also how a stream reports a failed seek.
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return SDL_SetError("not seekable"); };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        const auto* from = static_cast<const std::uint8_t*>(data);
        // SDL counts in items, not bytes: size 4 and count 10 append 40 bytes and return 10. A
        // smaller return would mean a short write.
        bytes->insert(bytes->end(), from, from + size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        // Frees the stream alone; the collected bytes stay with the caller's vector.
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> SdlImageIO::EncodePng(const PixelImage& image) {
    if (image.empty()) return std::nullopt;
    // The surface wraps the picture's own pixels without copying, so the picture must stay alive
    // until SDL_FreeSurface, which leaves those pixels alone. The const_cast is there because SDL
    // takes a plain pointer; encoding only reads.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(image.pixels().data()), image.width(),
                                           image.height(), 32, image.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return std::nullopt;
    std::vector<std::uint8_t> png;
    SDL_RWops* rw = MemoryWriter(png);
    // The final 1 makes SDL_image close the stream, so there is no close here. A null stream skips
    // the call and counts as failure.
    const bool ok = rw && IMG_SavePNG_RW(s, rw, 1) == 0;
    SDL_FreeSurface(s);
    if (!ok) return std::nullopt;
    return png;
}

bool SdlImageIO::SavePng(const PixelImage& image, const std::filesystem::path& file) {
    const std::optional<std::vector<std::uint8_t>> png = EncodePng(image);
    if (!png) {
        std::fprintf(stderr, "[image] cannot encode %s: %s\n", file.string().c_str(), IMG_GetError());
        return false;
    }
    // Written whole or not at all: a full disk or a device under the name is a failure, never a torn or
    // empty picture reported as saved.
    std::string error;
    if (!AtomicFile::Write(file.string(), *png, error, AtomicFile::Backup::None)) {
        std::fprintf(stderr, "[image] cannot save %s: %s\n", file.string().c_str(), error.c_str());
        return false;
    }
    return true;
}

std::optional<PixelImage> SdlImageIO::LoadPng(const std::filesystem::path& file) {
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s) return std::nullopt;
    // Files may hold palettes, greys or no alpha; after this each pixel is four bytes in the order
    // R, G, B, A.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!conv) return std::nullopt;
    PixelImage img(conv->w, conv->h);
    SDL_LockSurface(conv);
    // Goes row by row because a surface's pitch may be wider than its width × 4 bytes, while only
    // the pixels themselves belong in the picture.
    for (int y = 0; y < conv->h; ++y)
        std::memcpy(&img.at(0, y), static_cast<uint8_t*>(conv->pixels) + y * conv->pitch,
                    static_cast<size_t>(conv->w) * 4);
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return img;
}

}  // namespace engine
