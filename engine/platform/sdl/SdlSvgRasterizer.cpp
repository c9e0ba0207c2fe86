#include "engine/platform/sdl/SdlSvgRasterizer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace engine {

std::optional<PixelImage> SdlSvgRasterizer::Rasterize(std::string_view svgText, int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(svgText.data(), static_cast<int>(svgText.size()));
    if (!rw) return std::nullopt;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    if (!s) return std::nullopt;
    // SDL_image hands nanosvg's RGBA pixels over as they are; anything else is converted first.
    if (s->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!conv) return std::nullopt;
        s = conv;
    }
    // The rasteriser keeps the aspect ratio, so one side may come out a pixel short; centre it.
    PixelImage img(width, height);
    const int ox = (width - s->w) / 2, oy = (height - s->h) / 2;
    const int x0 = std::max(0, -ox), x1 = std::min(s->w, width - ox);
    SDL_LockSurface(s);
    for (int y = std::max(0, -oy); y < std::min(s->h, height - oy) && x1 > x0; ++y)
        std::memcpy(&img.at(ox + x0, oy + y), static_cast<uint8_t*>(s->pixels) + y * s->pitch + x0 * 4,
                    static_cast<size_t>(x1 - x0) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return img;
}

}  // namespace engine
