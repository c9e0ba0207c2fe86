#pragma once
// The assets packaged in the APK, as files. On a phone they live inside the APK, where only Android's
// AssetManager reads them; the engine reads its tables, pictures and sounds from files. So at start they
// are copied once into the app's own storage, <files dir>/assets, and copied again only after the app
// was installed or updated (a stamp in the folder names the install it came from). A copy is made aside
// and put in place whole: one cut short (the app killed, the storage full) is never used, and the copy
// before it stays until the new one is complete.

#include <string>

namespace engine::jni {

class AssetExtractor {
public:
    // The folder of the assets, copied first if needed; empty (logged) when there is none to give.
    static std::string Extract();
    // The same into folder, for an install named by stamp. False (logged) on failure; folder then holds
    // what it held before.
    static bool ExtractTo(const std::string& folder, const std::string& stamp);
    // This install's stamp (the package's last update time); empty when the system does not say.
    static std::string InstallStamp();

    // The stamp file's name inside the folder.
    static constexpr const char* kStampFile = ".installed";
};

}  // namespace engine::jni
