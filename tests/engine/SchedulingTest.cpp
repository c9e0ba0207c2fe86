/*
 * Checks calls scheduled by method name and timed coroutine waits, both of which count scaled game
 * time. Ticker counts what reaches it, and the tests advance the clock with Frames, whose default
 * step is 0.02 s, then compare the counters. Pending calls belong to their target: replacing,
 * cancelling, deactivating or destroying removes them, while a time scale of zero only holds them
 * back.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Debug.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

using namespace engine;
using enginetest::EngineFixture;

namespace {
class Ticker : public Cloneable<Ticker> {
public:
    int spawns = 0, ends = 0, updates = 0, steps = 0;
    std::vector<std::string> seen;
    void Spawn() { ++spawns; }
    void End() { ++ends; }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++steps; }
    // Lists the methods that the tests reach by string; "Nope" is not among them, so calling it
    // fails with a log line or a false result.
    SK_METHODS(Ticker, Spawn, End)

    Routine Co_Wait(float s) {
        seen.push_back("begin");
        co_await WaitForSeconds(s);
        seen.push_back("waited");
        co_await NextFrame();
        seen.push_back("next");
    }
};
}  // namespace

class SchedulingTest : public EngineFixture {
protected:
    Ticker* t = GameObject::Create("t")->AddComponent<Ticker>();
};

TEST_F(SchedulingTest, InvokeFiresOnceAfterScaledDelayAndReplacesSameName) {
    t->Invoke("Spawn", 0.1f);
    t->Invoke("Spawn", 0.2f);  // replaces
    EXPECT_TRUE(t->IsInvoking("Spawn"));
    // Nine frames make 0.18 s, past the first delay of 0.1 s but short of the second, so zero
    // spawns proves the replacement. The tenth frame reaches 0.2 s.
    Frames(9, 0.02f);
    EXPECT_EQ(t->spawns, 0);
    Frames(1, 0.02f);
    EXPECT_EQ(t->spawns, 1);
    EXPECT_FALSE(t->IsInvoking("Spawn"));
    Frames(20);
    EXPECT_EQ(t->spawns, 1);
}

TEST_F(SchedulingTest, CancelInvokeByNameLeavesOthers) {
    t->Invoke("Spawn", 0.05f);
    t->Invoke("End", 0.05f);
    t->CancelInvoke("Spawn");
    Frames(5);
    EXPECT_EQ(t->spawns, 0);
    EXPECT_EQ(t->ends, 1);
}

TEST_F(SchedulingTest, TimeScaleZeroFreezesFixedStepsInvokesAndWaitsButNotUpdate) {
    t->Invoke("Spawn", 0.05f);
    t->StartCoroutine(t->Co_Wait(0.05f));
    Frames(1);
    const int steps = t->steps;
    Time::setTimeScale(0);
    Frames(50);
    EXPECT_EQ(t->steps, steps);
    EXPECT_EQ(t->spawns, 0);
    EXPECT_EQ(t->seen, (std::vector<std::string>{"begin"}));
    // One frame before the freeze and fifty during it: Update keeps running at time scale zero.
    EXPECT_EQ(t->updates, 51);
    Time::setTimeScale(1);
    // 0.02 s had passed before the freeze, so the second of these frames brings the total to 0.06
    // s and ends the 0.05 s delays. The third is needed for the NextFrame wait behind "next".
    Frames(3);
    EXPECT_EQ(t->spawns, 1);
    EXPECT_EQ(t->seen, (std::vector<std::string>{"begin", "waited", "next"}));
}

TEST_F(SchedulingTest, DeactivationStopsRoutinesAndInvokes) {
    t->Invoke("Spawn", 0.05f);
    t->StartCoroutine(t->Co_Wait(0.05f));
    t->gameObject().SetActive(false);
    EXPECT_FALSE(t->IsInvoking("Spawn"));
    t->gameObject().SetActive(true);
    Frames(10);
    EXPECT_EQ(t->spawns, 0);
    // "begin" was written when the routine started; switching the object on again does not bring
    // back the routine or the call.
    EXPECT_EQ(t->seen, (std::vector<std::string>{"begin"}));
}

TEST_F(SchedulingTest, UnknownMethodLogsAndSendMessageReports) {
    LogCapture capture(true);
    t->Invoke("Nope", 0);
    Frames(1);
    EXPECT_TRUE(capture.Contains("Ticker.Nope couldn't be called"));
    EXPECT_TRUE(t->SendMessage("End"));
    EXPECT_EQ(t->ends, 1);
    EXPECT_FALSE(t->gameObject().SendMessage("Nope"));
}

namespace {
class Chain : public Cloneable<Chain> {
public:
    int n = 0;
    void Again() {
        ++n;
        Invoke("Again", 0);  // made during the walk: waits for the next frame
    }
    SK_METHODS(Chain, Again)
};
}  // namespace

TEST_F(SchedulingTest, ZeroDelayRescheduleWaitsAFrameAndRepeatingRepeats) {
    auto* c = GameObject::Create("c")->AddComponent<Chain>();
    c->Invoke("Again", 0);
    Frames(3);
    // One call per frame: a zero delay asked for from inside Again is not served in the same walk,
    // which would otherwise never end.
    EXPECT_EQ(c->n, 3);
    t->InvokeRepeating("Spawn", 0.1f, 0.1f);
    Frames(25);  // 0.5 s: calls at 0.1, 0.2, 0.3, 0.4 and 0.5
    EXPECT_EQ(t->spawns, 5);
    t->CancelInvoke();
    Frames(10);
    EXPECT_EQ(t->spawns, 5);
    EXPECT_FALSE(t->IsInvoking());
}

TEST_F(SchedulingTest, DestroyedTargetDropsItsCalls) {
    t->Invoke("Spawn", 0.05f);
    Destroy(&t->gameObject());
    Frames(1);
    // One frame is 0.02 s, less than the 0.05 s delay, so the call left the queue because its
    // target went, not because it fired.
    EXPECT_EQ(engine->scheduler().pendingCount(), 0u);
}

TEST_F(SchedulingTest, TimeLeftOfAPendingCallCountsDownInScaledTime) {
    EXPECT_LT(t->InvokeTimeLeft("Spawn"), 0.f);  // none pending
    t->Invoke("Spawn", 1.f);
    EXPECT_FLOAT_EQ(t->InvokeTimeLeft("Spawn"), 1.f);
    Frames(10, 0.02f);
    // Ten frames of 0.02 s take 0.2 s off the delay of 1 s. The tolerance allows for rounding in
    // the summed steps.
    EXPECT_NEAR(t->InvokeTimeLeft("Spawn"), 0.8f, 1e-4f);
    Time::setTimeScale(0);
    Frames(10, 0.02f);
    EXPECT_NEAR(t->InvokeTimeLeft("Spawn"), 0.8f, 1e-4f);
    Time::setTimeScale(1);
    t->Invoke("Spawn", 2.f);  // replaced: the new delay counts
    EXPECT_FLOAT_EQ(t->InvokeTimeLeft("Spawn"), 2.f);
    EXPECT_LT(t->InvokeTimeLeft("End"), 0.f);
    t->CancelInvoke("Spawn");
    EXPECT_LT(t->InvokeTimeLeft("Spawn"), 0.f);
    t->Invoke("End", 0.04f);
    Frames(2, 0.02f);
    EXPECT_LT(t->InvokeTimeLeft("End"), 0.f);  // fired
    EXPECT_EQ(t->ends, 1);
}
