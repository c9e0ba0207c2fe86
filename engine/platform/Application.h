#pragma once
// The app and device as game code sees them, through the running Engine's Platform.
//
// Quit: Quit() (or the platform's quit notice) asks at the end of the frame. The quit goes through only
// when every confirmation handler returns true; then OnApplicationQuit reaches every active behaviour
// (once per process) and the handlers are asked once more, so a handler registered during
// OnApplicationQuit can still hold the quit (a save waiting for its answer). A held quit stays held until
// Quit() is called again.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemLanguage.h"

namespace engine {

class Application {
public:
    static std::string persistentDataPath();
    static SystemLanguage systemLanguage();
    static NetworkReachability internetReachability();
    static std::string version();
    static std::string identifier();  // the package id
    static int64_t utcNowTicks();

    static void OpenURL(std::string_view url);
    static ShareOutcome Share(const ShareRequest& request);
    static void Vibrate(int milliseconds);

    static void Quit();
    static bool isQuitting();
    // Returns an id for RemoveQuitConfirmation. A handler returns false to hold the quit back.
    static int AddQuitConfirmation(std::function<bool()> handler);
    static void RemoveQuitConfirmation(int id);
};

}  // namespace engine
