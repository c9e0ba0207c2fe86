/*
 * Plays tweens over fixed frame steps and checks the value they set, the callbacks they fire and
 * which clock they follow. A test builds an element, fills in the tween's fields, starts it with
 * PlayForward, then advances the engine with Frames and reads back the colour, scale or position.
 * Finish callbacks may start the same tween again, so one test can cover a forward run and the
 * reverse run that follows it.
 */
#include "UiFixture.h"

#include "engine/core/MethodTable.h"
#include "engine/core/Time.h"
#include "engine/ui/Tween.h"

using namespace engine;
using sdltest::UiFixture;

namespace {
class Receiver : public Cloneable<Receiver> {
public:
    std::vector<std::string> calls;
    Tween* tween = nullptr;
    void IntroStartFinish() {
        calls.push_back("IntroStartFinish@" + std::to_string(Time::frameCount()));
        // As the run's intro does: play back after a pause, to another method.
        tween->delay = 0.2f;
        // Replaced before the reverse run starts, otherwise the end of that run would call this
        // method again and bounce forever.
        tween->callWhenFinished = "IntroEndFinish";
        tween->PlayReverse();
    }
    void IntroEndFinish() { calls.push_back("IntroEndFinish@" + std::to_string(Time::frameCount())); }
    // Lists the methods under the names that callWhenFinished holds as text.
    SK_METHODS(Receiver, IntroStartFinish, IntroEndFinish)
};
}  // namespace

class TweenTest : public UiFixture {};

TEST_F(TweenTest, ForwardThenReverseAfterDelayCallsNamedMethods) {
    GameObject* block = Element("block", 0, 0, 1080, 1920);
    auto* img = block->AddComponent<Image>();
    auto* tw = block->AddComponent<Tween>();
    tw->kind = Tween::Kind::Color;
    tw->fromColor = {0, 0, 0, 0};
    tw->toColor = {0, 0, 0, 1};
    tw->duration = 0.5f;
    GameObject* ctl = GameObject::Create("GameManager");
    auto* rx = ctl->AddComponent<Receiver>();
    rx->tween = tw;
    tw->eventReceiver = ctl;
    tw->callWhenFinished = "IntroStartFinish";
    // Steps of 1/8 s add up exactly: 0.5 s is four frames, the 0.2 s delay ends in the second.
    const float dt = 0.125f;
    Frames(1, dt);
    tw->PlayForward();
    Frames(2, dt);
    EXPECT_FLOAT_EQ(img->color().a, 0.5f);
    Frames(1, dt);
    EXPECT_TRUE(rx->calls.empty());
    Frames(1, dt);  // 0.5 s played
    ASSERT_EQ(rx->calls.size(), 1u);
    EXPECT_FLOAT_EQ(img->color().a, 1);
    // Reverse: 0.2 s of delay, then 0.5 s back; the frame that ends the delay plays its remaining 0.05 s.
    Frames(1, dt);
    EXPECT_FLOAT_EQ(img->color().a, 1);
    Frames(1, dt);
    // Two frames make 0.25 s, which is 0.05 s past the delay: 0.05 / 0.5 is a tenth of the way
    // back, so alpha is 0.9.
    EXPECT_NEAR(img->color().a, 0.9f, 1e-4);
    Frames(3, dt);
    EXPECT_EQ(rx->calls.size(), 1u);
    Frames(1, dt);
    ASSERT_EQ(rx->calls.size(), 2u);
    // Only the 15 characters up to the @ are compared, as the frame number after it is not fixed
    // here.
    EXPECT_EQ(rx->calls[1].substr(0, 15), "IntroEndFinish@");
    EXPECT_FLOAT_EQ(img->color().a, 0);
    EXPECT_FALSE(tw->isPlaying());
}

TEST_F(TweenTest, RunsOnRealTimeWhilePausedUnlessToldOtherwise) {
    GameObject* a = Element("a", 0, 0, 10, 10);
    auto* ta = a->AddComponent<Tween>();
    ta->kind = Tween::Kind::Scale;
    ta->fromVector = {1, 1, 1};
    ta->toVector = {2, 2, 1};
    ta->duration = 1;
    GameObject* b = Element("b", 0, 0, 10, 10);
    auto* tb = b->AddComponent<Tween>();
    *tb = *ta;
    tb->ignoreTimeScale = false;
    // The time scale is global, so it goes back to 1 at the end. The checks are EXPECT, which lets
    // the reset run even when one fails.
    Time::setTimeScale(0);
    ta->PlayForward();
    tb->PlayForward();
    Frames(5, 0.1f);
    EXPECT_NEAR(a->transform().localScale().x, 1.5f, 1e-4);
    EXPECT_FLOAT_EQ(b->transform().localScale().x, 1);
    Time::setTimeScale(1);
}

TEST_F(TweenTest, PositionMovesAnchoredPositionAndFinishedCallbackMayReplay) {
    GameObject* a = Element("a", 0, 0, 10, 10);
    auto* t = a->AddComponent<Tween>();
    t->kind = Tween::Kind::Position;
    t->fromVector = {0, 0, 0};
    t->toVector = {100, -50, 0};
    t->duration = 0.2f;
    int finished = 0;
    t->onFinished.push_back([&] {
        // Replays after the first finish only; without the count each finish would start another
        // run.
        if (++finished == 1) t->PlayReverse();
    });
    t->PlayForward();
    Frames(1, 0.1f);
    EXPECT_NEAR(a->GetComponent<RectTransform>()->anchoredPosition.x, 50, 1e-3);
    Frames(1, 0.1f);
    EXPECT_EQ(finished, 1);
    Frames(2, 0.1f);
    EXPECT_EQ(finished, 2);
    EXPECT_NEAR(a->GetComponent<RectTransform>()->anchoredPosition.y, 0, 1e-4);
}
