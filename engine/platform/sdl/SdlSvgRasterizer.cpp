#include "engine/platform/sdl/SdlSvgRasterizer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

std::optional<PixelImage> SdlSvgRasterizer::Rasterize(std::string_view svgText, int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(svgText.data(), static_cast<int>(svgText.size()));
    if (!rw) return std::nullopt;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    if (!s) return std::nullopt;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!conv) return std::nullopt;
    // The rasteriser keeps the aspect ratio, so one side may come out a pixel short; centre it.
    PixelImage img(width, height);
    PixelImage raw(conv->w, conv->h);
    SDL_LockSurface(conv);
    for (int y = 0; y < conv->h; ++y)
        std::memcpy(&raw.at(0, y), static_cast<uint8_t*>(conv->pixels) + y * conv->pitch,
                    static_cast<size_t>(conv->w) * 4);
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    img.Blit(raw, (width - raw.width()) / 2, (height - raw.height()) / 2);
    return img;
}

}  // namespace engine
