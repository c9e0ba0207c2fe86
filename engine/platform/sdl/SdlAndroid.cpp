/*
 * Picks SDL's Android calls or a null result at compile time, so other systems need no Android
 * symbols.
 */
#include "engine/platform/sdl/SdlAndroid.h"

#include <SDL.h>

namespace engine {

void* SdlAndroid::JniEnv() {
#if defined(__ANDROID__)
    return SDL_AndroidGetJNIEnv();
#else
    return nullptr;
#endif
}

void* SdlAndroid::Activity() {
#if defined(__ANDROID__)
    return SDL_AndroidGetActivity();
#else
    return nullptr;
#endif
}

}  // namespace engine
