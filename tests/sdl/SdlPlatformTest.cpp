/*
 * Drives the real SDL platform with injected events and checks what the game sees of them. An
 * event is queued first, then an engine tick hands it on, and afterwards Input, the pause
 * callbacks, a button or the quit flag shows the effect; checks made before that tick would see
 * the old state. SDL's window coordinates run down from the top while the game's run up from the
 * bottom, so y values are flipped along the way. The last two tests build their own platform
 * because they need other options than the fixture's.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/sdl/SdlEventInjector.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/ScreenRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using Inject = SdlEventInjector;

namespace {
// Records the pause callbacks in the order they arrive, so a test can compare the whole sequence
// and catch repeats.
class PauseLog : public Cloneable<PauseLog> {
public:
    // Borrowed from the test, which sets it after adding the component. The vector has to live as
    // long as callbacks can arrive.
    std::vector<bool>* log = nullptr;
    void OnApplicationPause(bool paused) override {
        if (log) log->push_back(paused);
    }
};

// The real SDL backend on the offscreen video driver (the test environment sets it).
class SdlBackend : public ::testing::Test {
protected:
    // The engine refers to the platform and the screen runtime to the engine, so they are built in
    // this order and torn down in reverse.
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ScreenRuntime> screen;

    void SetUp() override {
        SdlPlatformOptions o;
        o.width = 270;
        o.height = 480;
        o.safeTop = 30;
        o.safeBottom = 10;
        o.dataDir = ::testing::TempDir() + "skorbit-sdl-test";
        platform = std::make_unique<SdlPlatform>(o);
        // A fatal failure here skips the test body. TearDown still runs, and resetting the empty
        // pointers does nothing.
        ASSERT_TRUE(platform->ok());
        engine = std::make_unique<Engine>(*platform);
        screen = std::make_unique<ScreenRuntime>(*engine);
        engine->Tick(1.f / 60);  // drain what SDL queued at start-up
    }
    void TearDown() override {
        screen.reset();
        engine.reset();
        platform.reset();
    }
    void Frame() { engine->Tick(1.f / 60); }
};
}  // namespace

TEST_F(SdlBackend, ScreenSafeAreaAndDataFolder) {
    EXPECT_EQ(Screen::width(), 270);
    EXPECT_EQ(Screen::height(), 480);
    // The bottom inset of 10 becomes the rect's y, since y counts from the bottom, and both insets
    // come off the height: 480 - 30 - 10 = 440.
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 10, 270, 440}));
    EXPECT_FALSE(Application::persistentDataPath().empty());
    EXPECT_EQ(Application::version(), SKORBIT_VERSION);
}

TEST_F(SdlBackend, TapThatSdlAlsoReportsAsAMouseClickArrivesOnce) {
    // Finger positions are fractions of the window measured from the top left: 0.5 * 270 = 135
    // across, and (1 - 0.25) * 480 = 360 up.
    Inject::Finger(Inject::Phase::Down, 77, 0.5f, 0.25f);
    Frame();
    // SDL can make a mouse click out of the same tap. A count of 1 shows that the copy did not
    // become a second finger.
    ASSERT_EQ(Input::touchCount(), 1);
    const Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(t.position.x, 135);
    EXPECT_FLOAT_EQ(t.position.y, 360);  // origin at the bottom
    // A touch also counts as mouse button 0, so game code that reads the mouse works with fingers.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Inject::Finger(Inject::Phase::Up, 77, 0.5f, 0.25f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The ended touch stays readable for one frame and is gone in the next.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlBackend, ButtonTappedByTouchClicksOnce) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* b = GameObject::Create("Button");
    b->transform().SetParent(&canvas->transform(), false);
    b->AddComponent<RectTransform>()->SetFixed({0.5f, 0.5f}, {0, 0}, {400, 200});
    b->AddComponent<Image>();
    int clicks = 0;
    b->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    engine->Tick(0.3f);  // a button takes presses from a quarter second after it appeared
    Inject::Finger(Inject::Phase::Down, 5, 0.5f, 0.5f);
    Frame();
    Inject::Finger(Inject::Phase::Up, 5, 0.5f, 0.5f);
    Frame();
    // One more frame gives a doubled click time to show up before the count is checked.
    Frame();
    EXPECT_EQ(clicks, 1);
    // The mouse alone (with the touch SDL may make of it) clicks once too.
    Inject::MouseButton(true, 1, 135, 240, true);
    Frame();
    Inject::MouseButton(false, 1, 135, 240, true);
    Frame();
    Frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(SdlBackend, MouseIsOneFingerWithAllPhases) {
    // Window y 470 is 480 - 470 = 10 in game coordinates.
    Inject::MouseButton(true, 1, 10, 470);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 10);
    // Nothing is injected here: a held button keeps its finger alive, now as Stationary.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // From x 10 to x 60, hence the delta of 50.
    Inject::MouseMove(60, 470);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 50);
    Inject::MouseButton(false, 1, 60, 470);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The right button is a pointer button, not a finger.
    Inject::MouseButton(true, 3, 60, 470);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlBackend, BackKeysAndSteeringKeys) {
    // Android's back key arrives as Escape, so the game has one key to listen for.
    Inject::KeyEvent(true, Inject::Key::AndroidBack);
    Frame();
    Inject::KeyEvent(false, Inject::Key::AndroidBack);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    Inject::KeyEvent(true, Inject::Key::D);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    // D and the left arrow feed the same axis from opposite ends, so holding both gives 1 - 1 = 0.
    // Releasing D leaves the arrow's -1. The axis takes its full value within a single frame.
    Inject::KeyEvent(true, Inject::Key::Left);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
    Inject::KeyEvent(false, Inject::Key::D);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1);
}

TEST_F(SdlBackend, PauseAndResumeReachTheGameOnceEach) {
    std::vector<bool> log;
    GameObject::Create("listener")->AddComponent<PauseLog>()->log = &log;
    // One trip to the background can raise several events. The first one pauses the game and the
    // others must not repeat the callback, or the log would hold more than one true.
    Inject::WindowEvent(Inject::Window::FocusLost);
    Inject::WindowEvent(Inject::Window::Minimized);
    Inject::AppEvent(Inject::App::WillEnterBackground);
    Frame();
    Frame();
    EXPECT_EQ(log, (std::vector<bool>{true}));
    EXPECT_TRUE(platform->paused());
    Inject::AppEvent(Inject::App::DidEnterForeground);
    Inject::WindowEvent(Inject::Window::Restored);
    Inject::WindowEvent(Inject::Window::FocusGained);
    Frame();
    EXPECT_EQ(log, (std::vector<bool>{true, false}));
    // Focus gained while already running is no resume, so the log stays at two entries.
    Inject::WindowEvent(Inject::Window::FocusGained);
    Frame();
    EXPECT_EQ(log.size(), 2u);
}

// Minimising and hiding go further than a pause: the platform is suspended and ticks no longer
// advance the frame count.
TEST_F(SdlBackend, MinimisedOrHiddenTheEngineRunsNoFrames) {
    struct Case {
        const char* what;
        Inject::Window away, back;
    } cases[] = {
        {"minimised", Inject::Window::Minimized, Inject::Window::Restored},
        {"hidden", Inject::Window::Hidden, Inject::Window::Shown},
    };
    for (const auto& c : cases) {
        std::vector<bool> log;
        GameObject* listener = GameObject::Create("listener");
        listener->AddComponent<PauseLog>()->log = &log;
        Frame();
        Inject::WindowEvent(c.away);
        Frame();  // the frame that hears it still runs (the game shows its pause)
        ASSERT_TRUE(platform->suspended()) << c.what;
        // Taken after the frame that heard the event, so that frame is not counted against the ten
        // ticks below.
        const uint64_t frames = Time::frameCount();
        for (int i = 0; i < 10; ++i) Frame();
        EXPECT_EQ(Time::frameCount(), frames) << c.what;
        EXPECT_EQ(log, (std::vector<bool>{true})) << c.what;
        // Focus coming and going while away changes nothing.
        Inject::WindowEvent(Inject::Window::FocusLost);
        Frame();
        EXPECT_TRUE(platform->suspended()) << c.what;
        // The window has to come back, not just the focus.
        Inject::WindowEvent(c.back);
        Inject::WindowEvent(Inject::Window::FocusGained);
        Frame();
        EXPECT_FALSE(platform->suspended()) << c.what;
        // The tick that hears the return is not relied on to count as a frame; this one follows
        // with the platform already awake.
        Frame();
        EXPECT_GT(Time::frameCount(), frames) << c.what;
        EXPECT_EQ(log, (std::vector<bool>{true, false})) << c.what;
        // The listener points at this pass's log, so it is destroyed and a frame run before the
        // vector goes out of scope.
        Destroy(listener);
        Frame();
    }
}

TEST_F(SdlBackend, FocusLossReleasesAHeldFingerWithoutAClick) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* b = GameObject::Create("Button");
    b->transform().SetParent(&canvas->transform(), false);
    b->AddComponent<RectTransform>()->SetFixed({0.5f, 0.5f}, {0, 0}, {400, 200});
    b->AddComponent<Image>();
    int clicks = 0;
    auto* button = b->AddComponent<Button>();
    button->onClick.AddListener([&] { ++clicks; });
    engine->Tick(0.3f);  // a button takes presses from a quarter second after it appeared
    Inject::MouseButton(true, 1, 135, 240);
    Frame();
    Frame();
    EXPECT_TRUE(button->pressed());
    // The pointer is still over the button, so an ordinary release here would count as a click.
    // Losing focus has to let go of the press without completing it.
    Inject::WindowEvent(Inject::Window::FocusLost);
    Frame();
    Frame();
    EXPECT_FALSE(button->pressed());
    // Nothing is held any more, so this late release has no press to complete and the count stays
    // at 0.
    Inject::MouseButton(false, 1, 135, 240);  // the release comes after focus came back
    Inject::WindowEvent(Inject::Window::FocusGained);
    Frame();
    Frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(SdlBackend, WindowCloseIsAQuitRequestThatConfirmationCanHold) {
    bool allow = false;
    int asked = 0;
    // The callback's answer decides: false keeps the game running, true lets it quit.
    Application::AddQuitConfirmation([&] {
        ++asked;
        return allow;
    });
    Inject::WindowEvent(Inject::Window::Close);
    Inject::Quit();  // SDL follows a last window's close with a quit event
    Frame();
    // The close and the quit arrive in the same frame and have to be one question, or the player
    // would be asked twice.
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(engine->quitRequested());
    allow = true;
    // The earlier refusal is not remembered: a new close asks again and is now let through.
    Inject::WindowEvent(Inject::Window::Close);
    Frame();
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(SdlBackend, TerminationQuits) {
    Inject::AppEvent(Inject::App::Terminating);
    Frame();
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(SdlBackend, ShareCopiesToTheClipboardAndVibrationWithoutADeviceIsLogged) {
    LogCapture log(true);
    // The desktop has no share sheet here, so the subject and text go to the clipboard, joined by
    // a newline, and the log shows the same string.
    ShareRequest share;
    share.subject = "Skorbit";
    share.text = "Play Skorbit with me!";
    EXPECT_EQ(Application::Share(share), ShareOutcome::CopiedToClipboard);
    EXPECT_TRUE(log.Contains("Skorbit\nPlay Skorbit with me!"));
    Application::Vibrate(100);
    EXPECT_TRUE(log.Contains("[vibrate] 100 ms"));
    Frame();
    platform->ShowNotice("A notice");
    platform->Present();  // the notice draws over the frame without trouble
}

TEST(SdlOffline, ReachabilityFollowsTheOption) {
    SdlPlatformOptions o;
    o.dataDir = ::testing::TempDir() + "skorbit-sdl-offline";
    o.offline = true;
    SdlPlatform offline(o);
    // The option alone decides the answer, so the test does not depend on the machine's network.
    // No engine is needed to ask.
    EXPECT_EQ(offline.internetReachability(), NetworkReachability::NotReachable);
}

TEST(SdlWideWindow, GameKeepsNineBySixteenBetweenSideBars) {
    SdlPlatformOptions o;
    o.width = 800;
    o.height = 400;
    o.dataDir = ::testing::TempDir() + "skorbit-sdl-wide";
    SdlPlatform platform(o);
    ASSERT_TRUE(platform.ok());
    Engine engine(platform);
    engine.Tick(1.f / 60);
    // Nine sixteenths of the height of 400 is 225. The remaining 575 pixels are side bars, about
    // 287.5 on either side, while outputWidth still reports the whole window.
    EXPECT_EQ(Screen::width(), 225);
    EXPECT_EQ(Screen::height(), 400);
    EXPECT_EQ(platform.outputWidth(), 800);
    Inject::MouseButton(true, 1, 400, 100);  // the window's centre column, a quarter down
    engine.Tick(1.f / 60);
    ASSERT_EQ(Input::touchCount(), 1);
    // The left bar comes off the window position: 400 - 287.5 = 112.5. The tolerance of 1 allows
    // for a bar rounded to whole pixels.
    EXPECT_NEAR(Input::GetTouch(0).position.x, 112.5f, 1);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 300);
}
