#pragma once

#include <optional>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/platform/android/JavaClass.h"

namespace engine {

// The phone's side of a platform: wraps the one that draws and reads input (SDL's, which on Android
// knows nothing of intents or vibrators) and answers through the Android system, over JNI, what that
// one cannot: the share chooser, vibration, the package id and the network's reachability. Everything
// else goes to the wrapped platform, which must outlive this one. Made on the frame loop's thread after
// jni::JavaVm::Init; a class or method the system lacks is logged when this is made, and the calls
// that need it answer as a platform without it would (no share, no vibration, the wrapped platform's
// package id and reachability).
class AndroidPlatform : public Platform {
public:
    explicit AndroidPlatform(Platform& inner);

    void Poll(float realDt, InputState& input, PlatformNotices& notices) override {
        inner_.Poll(realDt, input, notices);
    }
    int64_t utcNowTicks() const override { return inner_.utcNowTicks(); }
    int screenWidth() const override { return inner_.screenWidth(); }
    int screenHeight() const override { return inner_.screenHeight(); }
    float dpi() const override { return inner_.dpi(); }
    Rect safeArea() const override { return inner_.safeArea(); }
    std::string persistentDataPath() const override { return inner_.persistentDataPath(); }
    SystemLanguage systemLanguage() const override { return inner_.systemLanguage(); }
    NetworkReachability internetReachability() const override;
    std::string appVersion() const override { return inner_.appVersion(); }
    std::string packageId() const override;
    void OpenURL(std::string_view url) override { inner_.OpenURL(url); }
    // An ACTION_SEND intent of the request's type with its subject, title and text, in a chooser under
    // its chooser title, started from the activity. Unavailable when any step throws.
    ShareOutcome Share(const ShareRequest& request) override;
    // A one-shot vibration at the default strength; a device without a vibrator does nothing.
    void Vibrate(int milliseconds) override;
    void OnQuit() override { inner_.OnQuit(); }
    bool suspended() const override { return inner_.suspended(); }

private:
    struct IntentIds {
        jni::JavaClass intent;
        jmethodID ctor = nullptr, setAction = nullptr, setType = nullptr, putExtra = nullptr,
                  createChooser = nullptr;
        jni::GlobalRef actionSend, extraSubject, extraTitle, extraText;
        jni::JavaClass activity;
        jmethodID startActivity = nullptr;
        bool ok = false;
    };
    struct ContextIds {
        jni::JavaClass context;
        jmethodID getSystemService = nullptr, getPackageName = nullptr;
        jni::GlobalRef vibratorService, connectivityService;
        bool ok = false;
    };
    struct VibratorIds {
        jni::JavaClass vibrator, effect;
        jmethodID hasVibrator = nullptr, vibrate = nullptr, createOneShot = nullptr;
        jint defaultAmplitude = -1;
        bool ok = false;
    };
    struct NetworkIds {
        jni::JavaClass manager, capabilities;
        jmethodID getActiveNetwork = nullptr, getNetworkCapabilities = nullptr, hasTransport = nullptr;
        jint transportCellular = 0;
        bool ok = false;
    };

    Platform& inner_;
    IntentIds intent_;
    ContextIds context_;
    VibratorIds vibrator_;
    NetworkIds network_;
    mutable std::optional<std::string> packageId_;
};

}  // namespace engine
