/*
 * Feeds lifecycle events, touches, keys and device settings into a test platform, runs a frame so
 * the engine takes them in, and reads the outcome through the static Application, Input and Screen
 * calls or from what the platform recorded. Quit requests also pass through confirmation handlers,
 * which can refuse them. The plain TEST cases check date ticks, locale mapping and random ranges
 * without a running engine.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Ticks.h"

using namespace engine;
using enginetest::EngineFixture;

namespace {
class AppListener : public Cloneable<AppListener> {
public:
    std::vector<std::string> seen;
    // While true, the handler registered in OnApplicationQuit refuses the quit.
    bool holdOnQuit = false;
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override {
        seen.push_back("quit");
        // The lambda reads the flag through this each time it is asked, so clearing holdOnQuit
        // later lets a quit pass. The listener must stay alive as long as the handler is
        // registered.
        if (holdOnQuit) Application::AddQuitConfirmation([this] { return !holdOnQuit; });
        Application::Quit();  // asking again while quitting changes nothing
    }
};
}  // namespace

class PlatformTest : public EngineFixture {};

// Pause and resume sent before the same frame must both arrive, in order; neither cancels the
// other.
TEST_F(PlatformTest, PauseResumeAndQuitNotices) {
    auto* l = GameObject::Create("l")->AddComponent<AppListener>();
    platform.SendPause();
    platform.SendResume();
    Frames(1);
    EXPECT_EQ(l->seen, (std::vector<std::string>{"pause", "resume"}));
    platform.SendQuit();
    Frames(1);
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_EQ(platform.quitCount, 1);
    EXPECT_EQ(l->seen.back(), "quit");
}

TEST_F(PlatformTest, ConfirmationHandlersHoldTheQuit) {
    auto* l = GameObject::Create("l")->AddComponent<AppListener>();
    bool allow = false;
    int id = Application::AddQuitConfirmation([&allow] { return allow; });
    Application::Quit();
    Frames(1);
    EXPECT_FALSE(engine->quitRequested());
    // A refusal from a handler registered beforehand stops the quit before OnApplicationQuit is
    // sent.
    EXPECT_TRUE(l->seen.empty());
    Application::RemoveQuitConfirmation(id);
    l->holdOnQuit = true;  // a handler registered during OnApplicationQuit still holds it
    Application::Quit();
    Frames(1);
    EXPECT_FALSE(engine->quitRequested());
    EXPECT_EQ(l->seen, (std::vector<std::string>{"quit"}));
    // The handler added during the earlier notice is still registered and now agrees. The quit
    // goes through without a second OnApplicationQuit.
    l->holdOnQuit = false;
    Application::Quit();
    Frames(1);
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_EQ(l->seen, (std::vector<std::string>{"quit"}));  // once per process
}

TEST_F(PlatformTest, RecordsDeviceCallsAndReportsSettings) {
    Application::OpenURL("https://play.google.com/store/apps/details?id=x");
    ShareRequest share;
    share.subject = "Skorbit";
    share.text = "My score";
    EXPECT_EQ(Application::Share(share), ShareOutcome::CopiedToClipboard);
    // The outcome returned to the caller is whatever the platform reports. Both requests are
    // recorded, whichever way they ended.
    platform.shareOutcome = ShareOutcome::ChooserOpened;
    EXPECT_EQ(Application::Share(share), ShareOutcome::ChooserOpened);
    Application::Vibrate(100);
    EXPECT_EQ(platform.openedUrls.size(), 1u);
    ASSERT_EQ(platform.shares.size(), 2u);
    EXPECT_EQ(platform.shares[0].text, "My score");
    EXPECT_EQ(platform.vibrations, (std::vector<int>{100}));
    platform.setSystemLanguage(SystemLanguage::Korean);
    platform.setScreen(720, 1280, 320);
    // Compares the number itself, so renumbering the enumerators would fail here even if the names
    // stayed.
    EXPECT_EQ(static_cast<int>(Application::systemLanguage()), 23);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 720, 1280}));
    platform.setUtcNow(Ticks::FromDate(2020, 2, 29, 12));
    EXPECT_EQ(Application::utcNowTicks(), Ticks::FromDate(2020, 2, 29, 12));
    EXPECT_FALSE(Application::persistentDataPath().empty());
}

// Ticks count from the first day of year 1. The last check takes a tick count to a time point and
// back and expects no loss.
TEST(Ticks, EpochsAndDates) {
    EXPECT_EQ(Ticks::FromDate(1970, 1, 1), Ticks::kUnixEpoch);
    EXPECT_EQ(Ticks::FromDate(1, 1, 1), 0);
    EXPECT_EQ(Ticks::FromDate(2000, 1, 2) - Ticks::FromDate(2000, 1, 1), Ticks::kPerDay);
    EXPECT_EQ(Ticks::FromTimePoint(Ticks::ToTimePoint(637134336000000000)), 637134336000000000);
}

TEST(SystemLanguageCodes, FromLocales) {
    struct Case {
        const char* locale;
        SystemLanguage lang;
    };
    // Region and encoding do not matter for Korean, but Chinese needs the script or region to tell
    // traditional from simplified. The "C" locale and an empty one give Unknown.
    for (const Case& c : {Case{"ko", SystemLanguage::Korean}, Case{"ko_KR.UTF-8", SystemLanguage::Korean},
                          Case{"en-US", SystemLanguage::English}, Case{"ja", SystemLanguage::Japanese},
                          Case{"zh-Hant", SystemLanguage::ChineseTraditional},
                          Case{"zh_CN", SystemLanguage::ChineseSimplified},
                          Case{"C", SystemLanguage::Unknown}, Case{"", SystemLanguage::Unknown}})
        EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.lang) << c.locale;
}

// Follows one finger frame by frame. Finger id 3 is found at index 0, since GetTouch takes a
// position in the current list and not an id.
TEST_F(PlatformTest, TouchPhasesKeysAndAxis) {
    platform.TouchDown(3, {100, 200});
    platform.PressKey(KeyCode::D);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the finger drives the pointer
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    platform.TouchMove(3, {110, 200});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, 0}));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // A frame without new events turns a held touch from Moved to Stationary.
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    platform.TouchUp(3, {110, 200});
    platform.ReleaseKey(KeyCode::D);
    platform.PressKey(KeyCode::Escape);
    // Pressed and released before the same frame, the key must still report its release.
    platform.ReleaseKey(KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    // An ended touch and a key release can be read for one frame and are gone in the next.
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

// Down and up arrive before the same frame, yet they are spread over two: Began first, Ended in
// the next. Code that waits for either phase therefore misses no quick tap.
TEST_F(PlatformTest, TapWithinOneFrameStillBegins) {
    platform.TouchDown(0, {5, 5});
    platform.TouchUp(0, {5, 5});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

// The integer range leaves out its upper end, so Range(2, 5) gives 2, 3 or 4. The fixed seed makes
// the 20000 draws repeatable, so seeing both 2 and 4 does not depend on luck between runs.
TEST(RandomRanges, InclusiveFloatExclusiveIntAndSeeded) {
    Random::InitState(42);
    bool sawTop = false, sawBottom = false;
    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        sawTop |= v == 4;
        sawBottom |= v == 2;
    }
    EXPECT_TRUE(sawTop && sawBottom);
    // Equal bounds leave no integer to choose from; the call returns the bound itself.
    EXPECT_EQ(Random::Range(3, 3), 3);
    Random::InitState(7);
    const float a = Random::value();
    Random::InitState(7);
    EXPECT_EQ(Random::value(), a);
}
