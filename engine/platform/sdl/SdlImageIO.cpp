/*
 * Moves pixels between PixelImage and image files through SDL surfaces. Both directions use
 * RGBA32, whose bytes lie in R, G, B, A order on any machine, so rows match PixelImage without
 * reordering.
 */
#include "engine/platform/sdl/SdlImageIO.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

namespace engine {

bool SdlImageIO::SavePng(const PixelImage& image, const std::filesystem::path& file) {
    if (image.empty()) return false;
    // The surface borrows the image's pixels instead of copying them, so the image must outlive
    // it, and freeing the surface leaves them alone.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(image.pixels().data()), image.width(),
                                           image.height(), 32, image.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    if (!ok) std::fprintf(stderr, "[image] cannot save %s: %s\n", file.string().c_str(), IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

std::optional<PixelImage> SdlImageIO::LoadPng(const std::filesystem::path& file) {
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s) return std::nullopt;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!conv) return std::nullopt;
    PixelImage img(conv->w, conv->h);
    SDL_LockSurface(conv);
    // Row by row, since a surface's pitch may be wider than its width * 4 bytes.
    for (int y = 0; y < conv->h; ++y)
        std::memcpy(&img.at(0, y), static_cast<uint8_t*>(conv->pixels) + y * conv->pitch,
                    static_cast<size_t>(conv->w) * 4);
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return img;
}

}  // namespace engine
