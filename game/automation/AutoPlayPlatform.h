#pragma once

#include <vector>

#include "engine/core/InputEvent.h"
#include "engine/platform/Platform.h"
#include "game/automation/AutoPlayer.h"

// Puts a driver's finger on a platform: every poll hands over the real platform's input first, then the
// events the driver chose for this frame, through the same input state a finger uses. Everything else
// goes to the wrapped platform, which must outlive this one. The driver is the autoplay bot (made here)
// or one handed in (the script driver), which must outlive this platform too.
class AutoPlayPlatform : public engine::Platform {
public:
    explicit AutoPlayPlatform(engine::Platform& inner);
    AutoPlayPlatform(engine::Platform& inner, InputDriver& driver);

    // The bot of the first form.
    AutoPlayer& bot() { return bot_; }

    void Poll(float realDt, engine::InputState& input, engine::PlatformNotices& notices) override;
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

private:
    engine::Platform& inner_;
    AutoPlayer bot_;
    InputDriver* driver_;
    std::vector<engine::InputEvent> events_;
};
