/*
 * Copies SDL's path into a string, then frees the buffer SDL handed over.
 */
#include "engine/platform/sdl/SdlPaths.h"

#include <SDL.h>

namespace engine {

std::string SdlPaths::BasePath() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string out(base);
    SDL_free(base);
    return out;
}

}  // namespace engine
