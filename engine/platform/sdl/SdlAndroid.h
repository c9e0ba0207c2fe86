#pragma once
// What SDL's Java side on Android hands to native code: the calling thread's JNI environment and the
// activity (a new local reference the caller deletes). Both null on other systems. Typed void* so that
// neither SDL nor JNI leaks into the callers' headers.

namespace engine {

struct SdlAndroid {
    static void* JniEnv();
    static void* Activity();
};

}  // namespace engine
