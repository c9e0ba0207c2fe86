/*
 * Feeds touches and wheel steps into a headless engine and checks what the UI makes of them: click
 * counts, drawn colours and how far a list has scrolled. Input is queued on the platform or in
 * PointerScroll and acted on when a frame runs, so a check comes after a call to Frames. Positions
 * are canvas units from the centre, which Screen turns into pixels one for one. Buttons made here
 * have no opening guard, so a tap counts as soon as they are shown.
 */
#include "UiFixture.h"

#include <vector>

#include "engine/render/Rgba8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerScroll.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;
using sdltest::UiFixture;

class UiInput : public UiFixture {};

TEST_F(UiInput, TapClicksOnceAndOnRelease) {
    int clicks = 0;
    MakeButton("ok", 0, 0, 200, 100, &clicks);
    Frames(1);
    platform.TouchDown(0, Screen(10, 10));
    Frames(1);
    EXPECT_EQ(clicks, 0);  // not on press
    Frames(3);
    // Released about 2.8 pixels from the press, which still counts as a tap.
    platform.TouchUp(0, Screen(12, 8));
    Frames(1);
    EXPECT_EQ(clicks, 1);
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInput, PressAndReleaseWithinOneFrameStillClicksOnce) {
    int clicks = 0;
    MakeButton("ok", 0, 0, 200, 100, &clicks);
    Frames(1);
    // Both events arrive before any frame runs, so the press must not be lost behind the release.
    platform.TouchDown(0, Screen(0, 0));
    platform.TouchUp(0, Screen(0, 0));
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInput, ReleaseOutsideOrAfterMovingPastTheThresholdDoesNotClick) {
    struct Case {
        const char* what;
        float moveX;  // canvas units (= pixels here) between press and release
        float releaseX;
        int clicks;
    } cases[] = {
        {"small wobble inside", 9, 9, 1},
        {"moved exactly the threshold and back", 10, 0, 0},
        {"dragged away and back inside", 60, 0, 0},
        {"released outside", 0, 300, 0},
    };
    for (const auto& c : cases) {
        int clicks = 0;
        Button* b = MakeButton(c.what, 0, 0, 300, 100, &clicks);
        // The threshold is inclusive: 9 pixels is still a tap, 10 is a drag. Two cases return to
        // the start before release, which shows that a drag stays a drag. The last one lets go at
        // x = 300, beyond the button's edge at 150.
        events->pixelDragThreshold = 10;
        Frames(1);
        platform.TouchDown(0, Screen(0, 0));
        Frames(1);
        platform.TouchMove(0, Screen(c.moveX, 0));
        Frames(1);
        platform.TouchUp(0, Screen(c.releaseX, 0));
        Frames(1);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        // Removed, with a frame to take effect, so that the next case does not stack its button on
        // this one.
        Destroy(&b->gameObject());
        Frames(1);
    }
}

TEST_F(UiInput, DisabledButtonIgnoresTapsAndLooksDimmed) {
    int clicks = 0;
    Button* b = MakeButton("buy", 0, 0, 200, 100, &clicks);
    b->setInteractable(false);
    Frames(1);
    Tap(0, 0);
    EXPECT_EQ(clicks, 0);
    // The whole button dims, not only its plate: see DisabledButtonDimsAsAWhole.
    auto* img = b->GetComponent<Image>();
    ASSERT_EQ(DrawnColours().size(), 1u);
    // An untinted white image would draw with 255 in each channel, so lower values show the
    // disabled tint.
    EXPECT_LT(DrawnColours()[0].a, 255);
    EXPECT_LT(DrawnColours()[0].r, 255);
    b->setInteractable(true);
    Frames(1);
    EXPECT_EQ(img->stateTint(), Color::white());
    EXPECT_EQ(DrawnColours()[0], Rgba8::From(Color::white()));
    Tap(0, 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInput, TopmostElementTakesTheTapAndBlocksWhatIsBelow) {
    int under = 0, over = 0;
    MakeButton("under", 0, 0, 400, 400, &under);
    MakeButton("over", 100, 0, 200, 200, &over);  // drawn later: on top
    // A transparent image that catches touches, over the left part only.
    GameObject* blocker = Element("blocker", -150, 0, 100, 400);
    // Zero alpha does not let touches through. The blocker has no handler and is a sibling of the
    // buttons, so a tap on it ends there.
    blocker->AddComponent<Image>()->setColor({0, 0, 0, 0});
    // Labels do not catch touches when told so.
    GameObject* label = Element("label", 100, 0, 200, 200);
    label->AddComponent<Text>()->raycastTarget = false;
    Frames(1);
    // Inside "over" (x 0 to 200) and also "under" and the label; the label is on top but lets the
    // tap pass.
    Tap(100, 0);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    // Left of "over" and above it, and right of the blocker, which ends at x = -100: only "under"
    // is here.
    Tap(-50, 150);
    EXPECT_EQ(under, 1);
    Tap(-150, 0);
    EXPECT_EQ(under, 1);  // blocked
    // Hidden elements no longer take touches.
    Find("over")->SetActive(false);
    Frames(1);
    Tap(100, 0);
    EXPECT_EQ(under, 2);
}

TEST_F(UiInput, ChildWithoutHandlerPassesTheTapToItsButton) {
    int clicks = 0;
    Button* b = MakeButton("btn", 0, 0, 300, 120, &clicks);
    // Lies within the button (x -130 to -70 of -150 to 150), so its image is hit first and the
    // click has to go up to the parent.
    GameObject* icon = Element("icon", -100, 0, 60, 60, &b->gameObject());
    icon->AddComponent<Image>();
    Frames(1);
    Tap(-100, 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInput, ClickListenerMayDeactivateItsButton) {
    int clicks = 0;
    Button* b = MakeButton("close", 0, 0, 200, 100, &clicks);
    // Runs after the counting listener, while the click is still being delivered, so the button
    // must cope with being switched off in the middle of its own event.
    b->onClick.AddListener([b] { b->gameObject().SetActive(false); });
    Frames(1);
    Tap(0, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->gameObject().activeSelf());
    Tap(0, 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInput, DragInAScrollListScrollsAndCancelsTheButtonPress) {
    // Viewport 400 high with ten 100-high rows: 600 units of travel.
    GameObject* view = Element("view", 0, 0, 300, 400);
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    // Without inertia the content stays where the finger leaves it, so the offset can be checked
    // exactly.
    scroll->inertia = false;
    GameObject* content = Element("content", 0, 0, 300, 1000, view);
    auto* crt = content->GetComponent<RectTransform>();
    // Anchors and pivot sit on the viewport's top edge, so anchoredPosition.y is 0 at the top of
    // the list and grows to 600 at the bottom. The width stretches with the viewport, which is why
    // sizeDelta.x is 0.
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->anchoredPosition = {0, 0};
    crt->sizeDelta = {0, 1000};
    auto* list = content->AddComponent<VerticalLayoutGroup>();
    // Rows keep their own height of 100, on which the row positions below depend.
    list->childControlHeight = false;
    int clicks[10] = {};
    for (int i = 0; i < 10; ++i) {
        Button* row = MakeButton("row" + std::to_string(i), 0, 0, 300, 100, &clicks[i], content);
        (void)row;
    }
    Frames(2);
    // Row 0 sits at the top of the viewport (canvas y 200 .. 100).
    Tap(0, 150);
    EXPECT_EQ(clicks[0], 1);

    // Ten steps of 20 carry the finger 200 up, past the viewport's top edge at y = 200; the drag
    // goes on outside it.
    platform.TouchDown(0, Screen(0, 150));
    Frames(1);
    for (int step = 1; step <= 10; ++step) {
        platform.TouchMove(0, Screen(0, 150 + step * 20.f));
        Frames(1);
    }
    platform.TouchUp(0, Screen(0, 350));
    Frames(1);
    EXPECT_EQ(clicks[0], 0 + 1);  // the drag clicked nothing
    EXPECT_NEAR(crt->anchoredPosition.y, 200, 1);
    // 1 is the top of the list and 0 the bottom: 200 of 600 units gives about 0.67.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 200.f / 600, 0.01);
    // Now row 2 is at the top of the viewport.
    Tap(0, 150);
    EXPECT_EQ(clicks[2], 1);
    // Rows scrolled out above the viewport are clipped: a tap there reaches nothing.
    Tap(0, 250);
    // Row 1 now lies at y 200 to 300, under that last tap, but the total stays at one click each
    // for rows 0 and 2.
    int total = 0;
    for (int c : clicks) total += c;
    EXPECT_EQ(total, 2);
}

TEST_F(UiInput, RowsScrolledOutOfAClippedListAreNeitherDrawnNorRendered) {
    // Viewport 400 high over ten 100-high rows, each its own colour: four rows show at a time.
    GameObject* view = Element("view", 0, 0, 300, 400);
    view->AddComponent<Image>()->setColor(Color::black());
    view->AddComponent<RectMask2D>();
    GameObject* content = Element("content", 0, 0, 300, 1000, view);
    auto* crt = content->GetComponent<RectTransform>();
    crt->anchorMin = crt->anchorMax = {0.5f, 1};
    crt->pivot = {0.5f, 1};
    crt->anchoredPosition = {0, 0};
    content->AddComponent<VerticalLayoutGroup>()->childControlHeight = false;
    std::vector<Rgba8> rows;
    for (int i = 0; i < 10; ++i) {
        // Red differs from row to row, so a drawn colour names its row. Green at 0.5 keeps them
        // all apart from the black viewport.
        const Color c{0.1f * static_cast<float>(i), 0.5f, 1.f, 1.f};
        Element("row" + std::to_string(i), 0, 0, 300, 100, content)->AddComponent<Image>()->setColor(c);
        rows.push_back(Rgba8::From(c));
    }
    auto drawnRows = [&] {
        std::vector<int> drawn;
        for (const Rgba8& c : DrawnColours())
            for (int i = 0; i < 10; ++i)
                if (c == rows[static_cast<size_t>(i)]) drawn.push_back(i);
        return drawn;
    };
    Frames(2);
    EXPECT_EQ(drawnRows(), (std::vector<int>{0, 1, 2, 3}));
    crt->anchoredPosition = {0, 150};  // half of row 1 above the top, half of row 5 above the bottom
    Frames(1);
    // The viewport shows 150 to 550 of the content. Row 0 ends at 100 and is left out, while rows
    // 1 and 5 are cut in half but still drawn.
    EXPECT_EQ(drawnRows(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(UiInput, ScrollSpringsBackWhenPulledPastTheTop) {
    GameObject* view = Element("view", 0, 0, 300, 400);
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Element("content", 0, 0, 300, 1000, view);
    auto* crt = content->GetComponent<RectTransform>();
    crt->anchorMin = crt->anchorMax = {0.5f, 1};
    crt->pivot = {0.5f, 1};
    crt->anchoredPosition = {0, 0};
    content->AddComponent<Image>();
    Frames(2);
    platform.TouchDown(0, Screen(0, 0));
    Frames(1);
    // Pulls down 200 in steps of 40 from the top of the list, where there is nothing more to show.
    for (int i = 1; i <= 5; ++i) {
        platform.TouchMove(0, Screen(0, -i * 40.f));
        Frames(1);
    }
    EXPECT_LT(crt->anchoredPosition.y, 0);
    EXPECT_GT(crt->anchoredPosition.y, -200);  // rubber band: less than the finger moved
    platform.TouchUp(0, Screen(0, -200));
    // A second and a half for the spring to settle.
    Frames(90);
    EXPECT_NEAR(crt->anchoredPosition.y, 0, 0.5);
    EXPECT_FALSE(scroll->dragging());
}

TEST_F(UiInput, MouseWheelScrollsTheListUnderThePointerWithinItsEnds) {
    GameObject* view = Element("view", 0, 0, 300, 400);
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->scrollSensitivity = 100;
    GameObject* content = Element("content", 0, 0, 300, 1000, view);
    auto* crt = content->GetComponent<RectTransform>();
    crt->anchorMin = crt->anchorMax = {0.5f, 1};
    crt->pivot = {0.5f, 1};
    crt->anchoredPosition = {0, 0};
    content->AddComponent<Image>();
    Frames(2);
    PointerScroll::Add(Screen(0, 0), -2);  // towards the user: further down the list
    Frames(1);
    // Two steps at a sensitivity of 100 move the list 200; the sign is turned, so a negative step
    // goes down the list.
    EXPECT_FLOAT_EQ(crt->anchoredPosition.y, 200);
    PointerScroll::Add(Screen(0, 0), -10);
    Frames(1);
    // Ten more steps would reach 1200, but travel ends at 1000 - 400 = 600.
    EXPECT_FLOAT_EQ(crt->anchoredPosition.y, 600);  // stops at the bottom end
    // The list ends at x = 150. Had it taken these steps, it would have moved back to 300.
    PointerScroll::Add(Screen(400, 0), 3);          // not over the list: nothing moves
    Frames(1);
    EXPECT_FLOAT_EQ(crt->anchoredPosition.y, 600);
}
