/*
 * Checks curve evaluation alone first, then plays clips on live objects through a headless engine.
 * The fixture owns the platform and engine, and Frames moves time on by fixed steps, so the
 * expected values follow from key times and frame counts. Clips write to transforms, colours, the
 * camera size and a component field, while their events call GoEnd by method name and are counted
 * there. The later tests cover replaying animator states and counting events over looped cycles.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {
// Receives what the clips send: started counts calls of the event named GameStart, which finds the
// method by the name listed in SK_METHODS, and zoom is written by a custom curve.
class GoEnd : public Cloneable<GoEnd> {
public:
    int started = 0;
    float zoom = 0;
    void GameStart() { ++started; }
    SK_METHODS(GoEnd, GameStart)
};

class AnimationTest : public ::testing::Test {
protected:
    // Declared before the engine, which is built on it and, as members die in reverse order, is
    // destroyed first.
    HeadlessPlatform platform;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(platform);
    // The default step of 0.125 is exact in binary, so four frames add up to exactly 0.5 and key
    // times are met without rounding.
    void Frames(int n, float dt = 0.125f) {
        for (int i = 0; i < n; ++i) engine->Tick(dt);
    }
};
}  // namespace

TEST(AnimationCurve, LinearSmoothAndStepKeys) {
    AnimationClip::Curve c;
    // A key's ease shapes the stretch from that key to the next, so the last key needs none.
    c.keys = {{0, 0, AnimationClip::Ease::Linear},
              {1, 10, AnimationClip::Ease::Smooth},
              {2, 20, AnimationClip::Ease::Step},
              {3, 0}};
    // Before the first key and after the last, the curve holds the value at that end.
    EXPECT_FLOAT_EQ(c.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 5);
    EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 15);  // smoothstep is symmetric about the middle
    // A quarter of the way in, smoothstep gives 0.15625, so the value is about 11.56 where a
    // straight line would give 12.5.
    EXPECT_LT(c.Evaluate(1.25f), 12.5f);    // and slow at the start
    EXPECT_FLOAT_EQ(c.Evaluate(2.9f), 20);  // step holds
    EXPECT_FLOAT_EQ(c.Evaluate(5), 0);
}

TEST_F(AnimationTest, GoEffectRestartsWhenReactivatedAndCallsItsEndOnce) {
    GameObject* go = GameObject::Create("GoEffect");
    // Switched off while it is put together, so that activation below starts playback with the
    // clip and its event in place.
    go->SetActive(false);
    auto* end = go->AddComponent<GoEnd>();
    auto* anim = go->AddComponent<Animation>();
    auto clip = std::make_shared<AnimationClip>("GoAni");
    clip->SetLocalScale("", {{0, {0, 0, 1}}, {0.25f, {1.2f, 1.2f, 1}}, {0.5f, {1, 1, 1}}});
    clip->AddEvent(0.5f, "GameStart");
    anim->AddClip(clip);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 0);  // the first frame shows at once
    Frames(2);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1.2f);
    EXPECT_EQ(end->started, 0);
    // Time reaches 0.5 here, which is both the event's time and the clip's end: the event must
    // still fire in the frame that stops the clip.
    Frames(2);
    EXPECT_EQ(end->started, 1);
    EXPECT_FALSE(anim->isPlaying());
    Frames(4);
    EXPECT_EQ(end->started, 1);
    // Off and on again: from the beginning, and the end event comes again.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 0);
    Frames(4);
    EXPECT_EQ(end->started, 2);
}

TEST_F(AnimationTest, ClipsDriveChildrenColoursCameraSizeAndAnyField) {
    GameObject* root = GameObject::Create("Main Camera");
    auto* cam = root->AddComponent<Camera>();
    auto* end = root->AddComponent<GoEnd>();
    GameObject* child = GameObject::Create("Glow");
    child->transform().SetParent(&root->transform(), false);
    auto* sr = child->AddComponent<SpriteRenderer>();
    auto clip = std::make_shared<AnimationClip>("ZoomOutAnim");
    // Half a second in, the size is 7.1 + 0.5 * 1.4 = 7.8.
    clip->SetCurve("", AnimationClip::Property::CameraSize, {{0, 7.1f}, {1, 8.5f}});
    clip->SetColor("Glow", {{0, {1, 1, 1, 1}}, {1, {1, 0, 0, 0}}});
    clip->SetCustomCurve("", [](GameObject& g, float v) { g.GetComponent<GoEnd>()->zoom = v; },
                         {{0, 0}, {1, 2}});
    auto* anim = root->AddComponent<Animation>();
    // Must be set before AddClip: left alone, an active object starts its clip without a Play
    // call, as the looping tests rely on.
    anim->playAutomatically = false;
    anim->AddClip(clip);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(anim->Play("ZoomOutAnim"));
    Frames(4);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 7.8f);
    EXPECT_FLOAT_EQ(sr->color().g, 0.5f);
    EXPECT_FLOAT_EQ(end->zoom, 1);
    // Time is now 1.25 s, past the last key, and the final value stays.
    Frames(6);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 8.5f);
    EXPECT_FALSE(anim->Play("missing"));
}

TEST_F(AnimationTest, AnimatorStateRunsOnWhenAskedAgainAndRestartsOnceDone) {
    GameObject* go = GameObject::Create("GoldText");
    auto pop = std::make_shared<AnimationClip>("coinGetTextAni");
    pop->SetCurve("", AnimationClip::Property::LocalPositionY, {{0, 0}, {1, 100}});
    auto idle = std::make_shared<AnimationClip>("Idle");
    idle->SetCurve("", AnimationClip::Property::LocalPositionY, {{0, 0}});
    auto* animator = go->AddComponent<Animator>();
    // Idle is the state the animator is back in after the object is switched off and on at the
    // end.
    animator->AddState("Idle", idle);
    animator->AddState("coinGetTextAni", pop);
    EXPECT_TRUE(animator->Play("coinGetTextAni"));
    Frames(4);
    EXPECT_FLOAT_EQ(go->transform().localPosition().y, 50);
    animator->Play("coinGetTextAni");  // already running: runs on
    Frames(1);
    EXPECT_FLOAT_EQ(go->transform().localPosition().y, 62.5f);
    Frames(8);
    EXPECT_FALSE(animator->isPlaying());
    animator->Play("coinGetTextAni");  // finished: again from the start
    EXPECT_FLOAT_EQ(go->transform().localPosition().y, 0);
    // The clip lasts one second, so 0.5 means half way whether taken as seconds or as a share of
    // the length.
    animator->Play("coinGetTextAni", 0.5f);  // explicit start point
    EXPECT_FLOAT_EQ(go->transform().localPosition().y, 50);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimationTest, LoopingClipFiresItsEventEveryCycle) {
    GameObject* go = GameObject::Create("Blink");
    auto* end = go->AddComponent<GoEnd>();
    auto clip = std::make_shared<AnimationClip>("Blink", WrapMode::Loop);
    clip->SetCurve("", AnimationClip::Property::LocalPositionX, {{0, 0}, {0.5f, 1}});
    clip->AddEvent(0.25f, "GameStart");
    go->AddComponent<Animation>()->AddClip(clip);
    // The last key makes a cycle 0.5 s long, so the event falls at 0.25, 0.75, 1.25 and 1.75 s.
    Frames(16);  // two seconds: four cycles
    EXPECT_EQ(end->started, 4);
}

TEST_F(AnimationTest, LoopingClipKeepsCyclingWhenRoundingLandsOnACycleEnd) {
    // 2.4 s cycles in steps of 0.05 s: the running time meets cycle ends computed one rounding away
    // from it, which once stopped the cycle walk from ever moving on (the frame never ended).
    GameObject* go = GameObject::Create("Bob");
    auto* end = go->AddComponent<GoEnd>();
    auto clip = std::make_shared<AnimationClip>("Bob", WrapMode::Loop);
    clip->SetCurve("", AnimationClip::Property::LocalPositionY, {{0.f, 0.f}, {1.2f, 1.f}, {2.4f, 0.f}});
    clip->AddEvent(0.f, "GameStart");
    go->AddComponent<Animation>()->AddClip(clip);
    Frames(24, 0.05f);  // 1.2 s
    // A baseline taken in mid-cycle, so the result does not depend on how the very first start is
    // counted.
    const int first = end->started;
    // Later cycles start at multiples of 2.4 s: the 49th is at 117.6 s, and the next would be at
    // 120 s, after the end.
    Frames(2366, 0.05f);  // to 119.5 s
    EXPECT_EQ(end->started - first, 49) << "once at the start of each of the 49 cycles begun since";
}
