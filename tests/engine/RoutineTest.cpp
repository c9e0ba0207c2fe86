/*
 * Steps coroutines through the engine frame by frame and checks when they resume relative to
 * Update and LateUpdate. Script writes a word into one shared list at each stage, and Seen() hands
 * that list over and empties it, so each comparison covers only what happened since the last one.
 * StartCoroutine runs the body at once up to its first wait; Frames then drives the later resumes.
 * A counting routine therefore reads one more than the number of frames it lived through.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include "EngineFixture.h"

#include "engine/core/RoutineRunner.h"
#include "engine/core/Time.h"

using namespace engine;
using enginetest::EngineFixture;

namespace {
class Script : public Cloneable<Script> {
public:
    std::vector<std::string> seen;
    bool flag = false;
    Coroutine self;

    void Update() override { seen.push_back("Update"); }
    void LateUpdate() override { seen.push_back("LateUpdate"); }

    Routine Co_Child() {
        seen.push_back("child");
        co_await NextFrame();
        seen.push_back("child done");
    }
    Routine Co_Parent() {
        co_await Co_Child();
        seen.push_back("parent after child");
    }
    Routine Co_EndOfFrame() {
        co_await EndOfFrame();
        seen.push_back("end");
    }
    Routine Co_Until() {
        co_await WaitUntil([this] { return flag; });
        seen.push_back("until");
    }
    // The first wait matters: the test assigns self from what StartCoroutine returns, so self is
    // not set yet while "a" is being recorded. A frame later it names this routine, and the stop
    // takes effect at the next co_await.
    Routine Co_StopsItself() {
        seen.push_back("a");
        co_await NextFrame();
        StopCoroutine(self);
        co_await NextFrame();
        seen.push_back("never");
    }
    Routine Co_Realtime() {
        co_await WaitForSecondsRealtime(0.1f);
        seen.push_back("realtime");
    }
    // Writes through the pointer on each resume, so the caller's counter must outlive the routine
    // or the frames that still resume it.
    Routine Co_Count(int* n) {
        for (;;) {
            ++*n;
            co_await NextFrame();
        }
    }
};
}  // namespace

class RoutineTest : public EngineFixture {
protected:
    Script* s = GameObject::Create("s")->AddComponent<Script>();
    std::vector<std::string> Seen() {
        auto v = s->seen;
        s->seen.clear();
        return v;
    }
};

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndFirst) {
    s->StartCoroutine(s->Co_Parent());
    EXPECT_EQ(Seen(), (std::vector<std::string>{"child"}));  // runs to the first wait at once
    Frames(1);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"Update", "child done", "parent after child", "LateUpdate"}));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdate) {
    Frames(1);
    // Throws away the words of the first frame, so the comparison below holds exactly one frame.
    Seen();
    s->StartCoroutine(s->Co_EndOfFrame());
    Frames(1);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"Update", "LateUpdate", "end"}));
}

TEST_F(RoutineTest, WaitUntilChecksEachFrame) {
    s->StartCoroutine(s->Co_Until());
    Frames(3);
    EXPECT_EQ(std::count(s->seen.begin(), s->seen.end(), "until"), 0);
    s->flag = true;
    Frames(1);
    EXPECT_EQ(std::count(s->seen.begin(), s->seen.end(), "until"), 1);
}

TEST_F(RoutineTest, StopFromInsideAndStopAll) {
    s->self = s->StartCoroutine(s->Co_StopsItself());
    Frames(3);
    EXPECT_EQ(std::count(s->seen.begin(), s->seen.end(), "never"), 0);
    EXPECT_EQ(engine->routines().runningCount(), 0u);
    int n = 0, m = 0;
    Coroutine a = s->StartCoroutine(s->Co_Count(&n));
    s->StartCoroutine(s->Co_Count(&m));
    Frames(2);
    s->StopCoroutine(a);
    Frames(2);
    // One count at the start and two from the first two frames make 3, then the stop holds it
    // there. The other routine goes on for two more frames and reaches 5.
    EXPECT_EQ(n, 3);
    EXPECT_EQ(m, 5);
    s->StopAllCoroutines();
    Frames(2);
    EXPECT_EQ(m, 5);
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScale) {
    Time::setTimeScale(0);
    s->StartCoroutine(s->Co_Realtime());
    // Four frames of 0.02 s give 0.08 s, short of the 0.1 s wait; the fifth reaches it. With the
    // time scale at 0 a scaled clock would not have moved.
    Frames(4, 0.02f);
    EXPECT_EQ(std::count(s->seen.begin(), s->seen.end(), "realtime"), 0);
    Frames(1, 0.02f);
    EXPECT_EQ(std::count(s->seen.begin(), s->seen.end(), "realtime"), 1);
}

TEST_F(RoutineTest, RefusedOnInactiveObjectAndDestroyedWithOwner) {
    int n = 0;
    s->gameObject().SetActive(false);
    LogCapture capture(true);
    EXPECT_FALSE(s->StartCoroutine(s->Co_Count(&n)));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(capture.Contains("inactive"));
    s->gameObject().SetActive(true);
    s->StartCoroutine(s->Co_Count(&n));
    Destroy(&s->gameObject());
    Frames(3);
    // The single count comes from the run inside StartCoroutine; the owner is destroyed before a
    // later frame can resume the loop.
    EXPECT_EQ(n, 1);
    EXPECT_EQ(engine->routines().runningCount(), 0u);
}

TEST_F(RoutineTest, DisablingBehaviourKeepsRoutinesRunning) {
    int n = 0;
    s->StartCoroutine(s->Co_Count(&n));
    s->setEnabled(false);
    Frames(2);
    EXPECT_EQ(n, 3);
}
