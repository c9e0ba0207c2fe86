#pragma once

#include "engine/platform/Platform.h"

// A platform that hands every call to the one it wraps, for wrappers that change a few of them (a
// driver's finger, a session's recorder or player). The wrapped platform must outlive this one.
class ForwardingPlatform : public engine::Platform {
public:
    explicit ForwardingPlatform(engine::Platform& inner) : inner_(inner) {}

    void Poll(float realDt, engine::InputState& input, engine::PlatformNotices& notices) override {
        inner_.Poll(realDt, input, notices);
    }
    int64_t utcNowTicks() const override { return inner_.utcNowTicks(); }
    int screenWidth() const override { return inner_.screenWidth(); }
    int screenHeight() const override { return inner_.screenHeight(); }
    float dpi() const override { return inner_.dpi(); }
    engine::Rect safeArea() const override { return inner_.safeArea(); }
    std::string persistentDataPath() const override { return inner_.persistentDataPath(); }
    engine::SystemLanguage systemLanguage() const override { return inner_.systemLanguage(); }
    engine::NetworkReachability internetReachability() const override {
        return inner_.internetReachability();
    }
    std::string appVersion() const override { return inner_.appVersion(); }
    std::string packageId() const override { return inner_.packageId(); }
    void OpenURL(std::string_view url) override { inner_.OpenURL(url); }
    engine::ShareOutcome Share(const engine::ShareRequest& request) override { return inner_.Share(request); }
    void Vibrate(int milliseconds) override { inner_.Vibrate(milliseconds); }
    void OnQuit() override { inner_.OnQuit(); }
    bool suspended() const override { return inner_.suspended(); }

protected:
    engine::Platform& inner_;
};
