// Presses that must not click (older than the screen, or in its first moments), and how a switched-off
// button looks and answers a tap.
#include <algorithm>
#include <cmath>
#include <utility>

#include "UiFixture.h"
#include "engine/core/Time.h"

using namespace engine;
using sdltest::UiFixture;

class UiGuard : public UiFixture {
protected:
    static constexpr float kFrame = 1.f / 60;
    // Frames for about `seconds`.
    void Wait(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
};

TEST_F(UiGuard, ANewlyShownButtonIgnoresPressesForItsFirstQuarterSecond) {
    struct Case {
        const char* what;
        float afterShown;  // seconds between the button appearing and the press
        int clicks;
    } cases[] = {
        {"at once", 0.f, 0},
        {"a tenth of a second later", 0.1f, 0},
        {"just short of the guard", 0.2f, 0},
        {"past the guard", 0.3f, 1},
        {"much later", 2.f, 1},
    };
    for (const auto& c : cases) {
        int clicks = 0;
        Button* b = MakeButton(c.what, 0, 0, 300, 120, &clicks, nullptr, true);
        Frames(1);  // shown in this frame
        Wait(c.afterShown);
        Tap(0, 0);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_FALSE(b->pressed()) << c.what;
        Destroy(&b->gameObject());
        Frames(1);
    }
}

TEST_F(UiGuard, AFingerAlreadyDownWhenTheScreenOpenedNeverClicksIt) {
    int clicks = 0;
    GameObject* popup = Element("popup", 0, 0, 1080, 1920);
    MakeButton("ok", 0, 0, 300, 120, &clicks, popup, true);
    popup->SetActive(false);
    Frames(1);
    platform.TouchDown(0, Screen(0, 0));  // on nothing yet
    Frames(1);
    popup->SetActive(true);
    Wait(1.f);                          // long past the opening guard
    platform.TouchUp(0, Screen(0, 0));  // released over the popup's button
    Frames(1);
    EXPECT_EQ(clicks, 0);
    Tap(0, 0);  // a fresh tap does
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiGuard, APressHeldWhileItsScreenClosesAndReopensDoesNotClick) {
    int clicks = 0;
    GameObject* screenObj = Element("screen", 0, 0, 1080, 1920);
    MakeButton("ok", 0, 0, 300, 120, &clicks, screenObj, true);
    Wait(0.5f);
    platform.TouchDown(0, Screen(0, 0));
    Frames(1);
    screenObj->SetActive(false);
    Frames(1);
    screenObj->SetActive(true);
    Wait(0.5f);
    platform.TouchUp(0, Screen(0, 0));
    Frames(1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiGuard, AFastDoubleTapDoesNotFallThroughToTheNextScreen) {
    // "No thanks" closes its screen and opens one with "Home" on the same spot.
    int next = 0, home = 0;
    GameObject* revive = Element("revive", 0, 0, 1080, 1920);
    GameObject* over = Element("over", 0, 0, 1080, 1920);
    MakeButton("next", 0, -300, 400, 140, &next, revive, true);
    MakeButton("home", 0, -300, 400, 140, &home, over, true);
    over->SetActive(false);
    Button* closer = revive->transform().GetChild(0)->gameObject().GetComponent<Button>();
    closer->onClick.AddListener([&] {
        revive->SetActive(false);
        over->SetActive(true);
    });
    Wait(0.5f);
    Tap(0, -300);
    ASSERT_EQ(next, 1);
    Wait(0.1f);
    Tap(0, -300);  // the second half of a double tap
    EXPECT_EQ(home, 0);
    Wait(0.2f);
    Tap(0, -300);  // a deliberate tap once the screen has settled
    EXPECT_EQ(home, 1);
}

TEST_F(UiGuard, TheGuardRunsOnUnscaledTimeSoItEndsWhilePaused) {
    int clicks = 0;
    Time::setTimeScale(0);
    MakeButton("resume", 0, 0, 300, 120, &clicks, nullptr, true);
    Frames(1);
    Wait(0.3f);
    Tap(0, 0);
    EXPECT_EQ(clicks, 1);
    Time::setTimeScale(1);
}

TEST_F(UiGuard, AFingerDownBeforeTheEventSystemExistedDoesNotClick) {
    int clicks = 0;
    MakeButton("ok", 0, 0, 300, 120, &clicks);  // no guard of its own: the press itself is too old
    events->gameObject().SetActive(false);
    platform.TouchDown(0, Screen(0, 0));
    Frames(2);
    events->gameObject().SetActive(true);  // a scene loaded under a held finger
    Frames(2);
    platform.TouchUp(0, Screen(0, 0));
    Frames(1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiGuard, DisabledButtonDimsAsAWhole) {
    // A plate with an icon and a nested badge; only the outer button is switched off.
    Button* b = MakeButton("buy", 0, 0, 400, 160, nullptr);
    b->GetComponent<Image>()->setColor({0.2f, 0.8f, 0.3f, 1});
    GameObject* icon = Element("icon", -120, 0, 80, 80, &b->gameObject());
    icon->AddComponent<Image>()->setColor({1, 0.9f, 0.2f, 1});
    Button* inner = MakeButton("badge", 120, 0, 80, 80, nullptr, &b->gameObject());
    inner->GetComponent<Image>()->setColor({1, 1, 1, 1});
    Frames(1);
    const std::vector<Rgba8> lit = DrawnColours();
    ASSERT_EQ(lit.size(), 3u);

    b->setInteractable(false);
    Frames(1);
    const std::vector<Rgba8> dim = DrawnColours();
    ASSERT_EQ(dim.size(), 3u);
    const Color k = b->disabledColor;
    for (size_t i = 0; i < dim.size(); ++i) {
        const Rgba8 want = Rgba8::From(lit[i].ToColor() * k);  // once, not once per nested button
        for (auto [got, exp] :
             {std::pair{dim[i].r, want.r}, {dim[i].g, want.g}, {dim[i].b, want.b}, {dim[i].a, want.a}})
            EXPECT_NEAR(got, exp, 1) << "element " << i;
    }

    // A CanvasGroup that switches input off dims its buttons the same way.
    b->setInteractable(true);
    b->gameObject().AddComponent<CanvasGroup>()->interactable = false;
    Frames(1);
    EXPECT_EQ(DrawnColours(), dim);
}

TEST_F(UiGuard, ATapOnADisabledButtonWobblesItAndIsHeardOnce) {
    int clicks = 0, denied = 0;
    events->onDeniedClick.AddListener([&] { ++denied; });
    Button* b = MakeButton("buy", 0, 0, 300, 120, &clicks);
    b->transform().setLocalRotationZ(2.f);
    b->setInteractable(false);
    Frames(1);
    Tap(0, 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(denied, 1);
    EXPECT_TRUE(b->wobbling());
    float widest = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        widest = std::max(widest, std::fabs(b->transform().localRotationZ() - 2.f));
    }
    EXPECT_GT(widest, 1.f);  // visibly
    EXPECT_FALSE(b->wobbling());
    EXPECT_FLOAT_EQ(b->transform().localRotationZ(), 2.f);  // back where it was

    // Hidden mid-wobble: it comes back upright.
    Tap(0, 0);
    Frames(3);
    b->gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(b->transform().localRotationZ(), 2.f);
    EXPECT_EQ(denied, 2);

    // A drag off the button, or a whole screen switched off by its group, is not a denied tap.
    b->gameObject().SetActive(true);
    Frames(1);
    platform.TouchDown(0, Screen(0, 0));
    Frames(1);
    platform.TouchMove(0, Screen(0, 200));
    Frames(1);
    platform.TouchUp(0, Screen(0, 200));
    Frames(1);
    b->setInteractable(true);
    b->gameObject().AddComponent<CanvasGroup>()->interactable = false;
    Frames(1);
    Tap(0, 0);
    EXPECT_EQ(denied, 2);
    EXPECT_EQ(clicks, 0);
}
