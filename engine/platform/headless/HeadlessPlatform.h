#pragma once
// Platform without a window for tests, benchmarks and bots. Every value is settable; input events and
// app notices queued here are delivered at the next poll (the next Engine::Tick). Opened URLs, shares and
// vibrations are recorded for assertions. The UTC clock stands still unless set, advanced, or told to
// follow the ticks (clockFollowsTicks).
//
// Unless a data folder is set, the first persistentDataPath() call makes a fresh temporary folder, which
// the destructor removes again (keepDataFolder keeps it).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/InputEvent.h"
#include "engine/platform/Platform.h"

namespace engine {

class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform();
    ~HeadlessPlatform() override;

    void Poll(float realDt, InputState& input, PlatformNotices& notices) override;

    int64_t utcNowTicks() const override { return utcTicks_; }
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    float dpi() const override { return dpi_; }
    Rect safeArea() const override;
    std::string persistentDataPath() const override;
    SystemLanguage systemLanguage() const override { return language_; }
    NetworkReachability internetReachability() const override { return reachability_; }
    std::string appVersion() const override { return appVersion_; }
    std::string packageId() const override { return packageId_; }
    void OpenURL(std::string_view url) override { openedUrls.emplace_back(url); }
    ShareOutcome Share(const ShareRequest& request) override {
        shares.push_back(request);
        return shareOutcome;
    }
    void Vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }
    void OnQuit() override { ++quitCount; }

    // Settings.
    void setUtcNow(int64_t ticks) { utcTicks_ = ticks; }
    void advanceUtc(double seconds);
    bool clockFollowsTicks = false;
    void setScreen(int width, int height, float dpi = 440) {
        width_ = width;
        height_ = height;
        dpi_ = dpi;
    }
    void setSafeArea(Rect area) {
        safeArea_ = area;
        hasSafeArea_ = true;
    }
    void setDataFolder(std::string path);
    bool keepDataFolder = false;
    void setSystemLanguage(SystemLanguage language) { language_ = language; }
    void setInternetReachability(NetworkReachability r) { reachability_ = r; }
    void setAppVersion(std::string v) { appVersion_ = std::move(v); }
    void setPackageId(std::string id) { packageId_ = std::move(id); }
    // What a share answers: by default what the desktop does.
    ShareOutcome shareOutcome = ShareOutcome::CopiedToClipboard;

    // Injection, delivered at the next poll.
    void Inject(const InputEvent& e) { pending_.push_back(e); }
    void PressKey(KeyCode k) { Inject(InputEvent::Key(k, true)); }
    void ReleaseKey(KeyCode k) { Inject(InputEvent::Key(k, false)); }
    void TouchDown(int finger, Vector2 p) {
        Inject(InputEvent::Finger(InputEvent::Type::TouchDown, finger, p));
    }
    void TouchMove(int finger, Vector2 p) {
        Inject(InputEvent::Finger(InputEvent::Type::TouchMove, finger, p));
    }
    void TouchUp(int finger, Vector2 p) { Inject(InputEvent::Finger(InputEvent::Type::TouchUp, finger, p)); }
    void MouseDown(int button, Vector2 p) {
        Inject(InputEvent::Mouse(InputEvent::Type::MouseDown, button, p));
    }
    void MouseUp(int button, Vector2 p) { Inject(InputEvent::Mouse(InputEvent::Type::MouseUp, button, p)); }
    void MouseMove(Vector2 p) { Inject(InputEvent::Mouse(InputEvent::Type::MouseMove, 0, p)); }
    void SendPause() { notices_.Push(PlatformNotices::Kind::Pause); }
    void SendResume() { notices_.Push(PlatformNotices::Kind::Resume); }
    // The window minimised (suspended, with a pause notice) or restored (a resume notice), at the next
    // poll, as the SDL backend reports them.
    void SendMinimise() { pendingSuspend_ = 1; }
    void SendRestore() { pendingSuspend_ = 0; }
    bool suspended() const override { return suspended_; }
    void SendQuit() { notices_.Push(PlatformNotices::Kind::Quit); }

    // Recorded calls.
    std::vector<std::string> openedUrls;
    std::vector<ShareRequest> shares;
    std::vector<int> vibrations;
    int quitCount = 0;

private:
    int64_t utcTicks_;
    int width_ = 1080, height_ = 1920;
    float dpi_ = 440;
    Rect safeArea_{};
    bool hasSafeArea_ = false;
    mutable std::string dataFolder_;
    mutable bool ownsDataFolder_ = false;
    SystemLanguage language_ = SystemLanguage::English;
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::string appVersion_ = "1.0.0";
    std::string packageId_ = SKORBIT_PACKAGE_ID;
    std::vector<InputEvent> pending_;
    PlatformNotices notices_;
    int pendingSuspend_ = -1;  // -1: no change asked
    bool suspended_ = false;
};

}  // namespace engine
