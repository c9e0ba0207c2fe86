// The game's entry on a phone. SDL's Java side (org.libsdl.app.SDLActivity) loads libSDL2.so and
// libmain.so and calls SDL_main on a thread of its own, a Java thread: there the JNI plumbing is set
// up with SDL's VM and activity, the packaged assets are copied to files (the engine reads files), the
// system's Korean-capable font is chosen, and the game runs as on the desktop, full screen, with the
// phone's platform answers and SDK bridges (AppRunner, under __ANDROID__).

#include <jni.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "AppRunner.h"
#include "engine/assets/FontLocator.h"
#include "engine/core/Debug.h"
#include "engine/platform/android/AssetExtractor.h"
#include "engine/platform/android/JavaVm.h"
#include "engine/platform/sdl/SdlAndroid.h"

namespace {

// Android's own fonts: the CJK one carries Hangul; the older fallback font does too.
void UseSystemFonts() {
    namespace fs = std::filesystem;
    const std::vector<fs::path> dirs = {"/system/fonts", "/product/fonts"};
    engine::FontLocator::SetSearchDirs(dirs);
    for (const char* name : {"NotoSansCJK-Regular.ttc", "NotoSansKR-Regular.otf", "DroidSansFallbackFull.ttf",
                             "DroidSansFallback.ttf"}) {
        for (const fs::path& dir : dirs) {
            std::error_code ec;
            if (fs::is_regular_file(dir / name, ec)) {
                engine::FontLocator::SetDefaultFont(dir / name);
                return;
            }
        }
    }
    engine::Debug::LogWarning("[app] no Korean-capable system font found");
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char* argv[]) {
    auto* env = static_cast<JNIEnv*>(engine::SdlAndroid::JniEnv());
    JavaVM* vm = nullptr;
    if (!env || env->GetJavaVM(&vm) != JNI_OK) {
        engine::Debug::LogError("[app] no Java VM from SDL");
        return 1;
    }
    auto activity = static_cast<jobject>(engine::SdlAndroid::Activity());
    engine::jni::JavaVm::Init(vm, activity);
    if (activity) env->DeleteLocalRef(activity);

    AppOptions options;
    std::string error;
    // argv[0] names the process; SDL passes the activity's arguments after it (none by default).
    if (!AppOptions::Parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), options,
                           error)) {
        engine::Debug::LogError("[app] " + error);
        return 2;
    }
    options.fullscreen = true;
    options.assets = engine::jni::AssetExtractor::Extract();
    if (options.assets.empty()) return 1;
    UseSystemFonts();
    const int status = RunApp(options);
    engine::jni::JavaVm::Shutdown();
    return status;
}
