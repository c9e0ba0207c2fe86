// The object pool: reuse order, destroyed entries, filing copies back and the hide timer.
#include <gtest/gtest.h>

#include "RunWorld.h"
#include "engine/core/Time.h"
#include "game/run/MemoryPool.h"
#include "game/run/ObjPool.h"

using namespace engine;

namespace {

// Runs the pool in a bare world with one template and one unrelated object that serves as a
// foreign parent. The tests request copies, switch them on and off, and look straight into the
// pool's map to see what it kept.
class RunPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.LoadBare([this](RunWorld& w) {
            w.pool = GameObject::Create("Pool")->AddComponent<MemoryPool>();
            other = GameObject::Create("Elsewhere");
            other->transform().setPosition({3.f, 3.f, 0.f});
        });
        tmpl = GameObject::CreateTemplate("Thing");
        tmpl->transform().setPosition({1.f, 2.f, 0.f});
    }

    // The map is keyed by the template pointer. at() throws if the template was never requested,
    // so call this only after a GetObject.
    PoolData& Bucket() { return *world.pool->m_mapPool.at(tmpl); }

    // Takes a copy and puts it in use, as the firing and the spawner do.
    GameObject* TakeInUse(Vector3 pos = {}) {
        // GetObject alone does not take a copy out of circulation; being active does. Without
        // SetActive the next request would return this same object.
        GameObject* obj = world.pool->GetObject(tmpl);
        obj->transform().setPosition(pos);
        obj->SetActive(true);
        return obj;
    }

    RunWorld world;
    GameObject* tmpl = nullptr;
    GameObject* other = nullptr;
};

// A fresh copy comes back inactive and with IsUse still false, since the flag is set on the reuse
// path. The caller has to activate it.
TEST_F(RunPoolTest, FirstRequestMakesOneInactiveCopyUnderThePool) {
    GameObject* copy = world.pool->GetObject(tmpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(world.pool->m_mapPool.size(), 1u);
    EXPECT_EQ(Bucket().m_lstObject.size(), 1u);
    EXPECT_EQ(copy->transform().parent(), &world.pool->transform());
    ASSERT_NE(copy->GetComponent<ObjPool>(), nullptr);
    EXPECT_FALSE(copy->GetComponent<ObjPool>()->IsUse);  // only a reused copy is marked
}

// The first copy was never activated, so it still counts as free. The second request finds it,
// marks it and adds nothing to the list.
TEST_F(RunPoolTest, RequestsWithoutActivationReturnTheSameCopy) {
    GameObject* first = world.pool->GetObject(tmpl);
    GameObject* second = world.pool->GetObject(tmpl);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(second->GetComponent<ObjPool>()->IsUse);
    EXPECT_EQ(Bucket().m_lstObject.size(), 1u);
}

// The search follows the order of creation, not of release: c is freed before a, yet a is returned
// because it comes first in the list. Freeing b changes nothing while a is still inactive.
TEST_F(RunPoolTest, OldestFreeCopyIsReusedFirst) {
    GameObject* a = TakeInUse();
    GameObject* b = TakeInUse();
    GameObject* c = TakeInUse();
    EXPECT_EQ(Bucket().m_lstObject.size(), 3u);
    c->SetActive(false);
    a->SetActive(false);
    EXPECT_EQ(world.pool->GetObject(tmpl), a);
    b->SetActive(false);
    EXPECT_EQ(world.pool->GetObject(tmpl), a);  // still not activated: handed out again
}

// The Tick completes the destruction, leaving a dead entry ahead of b. The request removes it and
// carries on to b instead of stopping or making a new copy. Once b is active no free copy remains,
// so the list grows to two.
TEST_F(RunPoolTest, DestroyedEntriesAreDroppedAndTheWalkGoesOn) {
    GameObject* a = TakeInUse();
    GameObject* b = TakeInUse();
    b->SetActive(false);
    Destroy(a);
    world.Tick();
    EXPECT_EQ(world.pool->GetObject(tmpl), b);
    EXPECT_EQ(Bucket().m_lstObject.size(), 1u);

    b->SetActive(true);
    GameObject* fresh = world.pool->GetObject(tmpl);
    EXPECT_NE(fresh, b);
    EXPECT_EQ(Bucket().m_lstObject.size(), 2u);
}

// A key with a null bucket must be treated like a missing key; following the null pointer would
// crash.
TEST_F(RunPoolTest, AnEmptyMapEntryIsReplacedByANewBucket) {
    world.pool->m_mapPool[tmpl] = nullptr;
    GameObject* copy = world.pool->GetObject(tmpl);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(world.pool->m_mapPool.at(tmpl), nullptr);
    EXPECT_EQ(Bucket().m_lstObject.size(), 1u);
}

// The copy is requested twice so that IsUse is true before it is disabled, otherwise the last
// check would prove nothing. Filing back resets the parent, local position and rotation, but a
// scale of 2 survives, so whoever reuses a copy must set the scale it needs.
TEST_F(RunPoolTest, DisablingACopyFilesItBackKeepingItsScale) {
    world.pool->GetObject(tmpl);
    GameObject* copy = world.pool->GetObject(tmpl);  // reused: marked in use
    copy->transform().SetParent(&other->transform());
    copy->transform().setPosition({5.f, 6.f, 0.f});
    copy->transform().setRotationZ(30.f);
    copy->transform().setLocalScale({2.f, 2.f, 1.f});
    copy->SetActive(true);

    copy->SetActive(false);
    EXPECT_EQ(copy->transform().parent(), &world.pool->transform());
    EXPECT_EQ(copy->transform().localPosition(), (Vector3{0.f, 0.f, 0.f}));
    EXPECT_FLOAT_EQ(copy->transform().rotationZ(), 0.f);
    EXPECT_EQ(copy->transform().localScale(), (Vector3{2.f, 2.f, 1.f}));
    EXPECT_FALSE(copy->GetComponent<ObjPool>()->IsUse);
}

// Switching off the component alone must lead to the same state as deactivating the object, so a
// copy cannot stay visible without its pool logic.
TEST_F(RunPoolTest, DisablingOnlyThePoolComponentAlsoHidesAndFilesTheCopy) {
    GameObject* copy = TakeInUse({4.f, 4.f, 0.f});
    copy->GetComponent<ObjPool>()->setEnabled(false);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform().localPosition(), (Vector3{0.f, 0.f, 0.f}));
}

// The timer of 1.5 s is checked on both sides: visible after 1.4 s, hidden after 1.6 s.
TEST_F(RunPoolTest, HideTimerHidesTheCopyInScaledTimeAndRestartsOnEachEnable) {
    GameObject* copy = world.pool->GetObject(tmpl);
    copy->GetComponent<ObjPool>()->SetHideTimer(1.5f);
    copy->SetActive(true);
    world.Run(1.4f);
    EXPECT_TRUE(copy->activeSelf());
    world.Run(0.2f);
    EXPECT_FALSE(copy->activeSelf());

    // Frozen time keeps it visible.
    copy->SetActive(true);
    // At time scale 0 the three seconds add nothing to the timer, although they are twice its
    // length.
    Time::setTimeScale(0.f);
    world.Run(3.f);
    EXPECT_TRUE(copy->activeSelf());
    Time::setTimeScale(1.f);

    // Hidden early and enabled again: the old timer is gone, a fresh one runs from the second enable.
    copy->SetActive(false);
    copy->SetActive(true);
    // Two stretches of 1 s add up to more than 1.5 s, so a timer left over from the first enable
    // would hide the copy during the second. Only 1.6 s after the second enable may it vanish.
    world.Run(1.f);
    copy->SetActive(false);
    copy->SetActive(true);
    world.Run(1.f);
    EXPECT_TRUE(copy->activeSelf());
    world.Run(0.6f);
    EXPECT_FALSE(copy->activeSelf());
}

TEST_F(RunPoolTest, WithoutHideTimerACopyStaysInUse) {
    GameObject* copy = TakeInUse();
    world.Run(5.f);
    EXPECT_TRUE(copy->activeSelf());
}

// The flag is static and is set by hand here to imitate shutdown, when moving a copy under a pool
// that may be going away must be avoided. It is reset at once, because later code reads the same
// flag.
TEST_F(RunPoolTest, DuringShutdownADisabledCopyKeepsItsPlace) {
    GameObject* copy = TakeInUse();
    copy->transform().SetParent(&other->transform());
    copy->transform().setPosition({7.f, 1.f, 0.f});
    Singleton<MemoryPool>::m_ShuttingDown = true;
    copy->SetActive(false);
    Singleton<MemoryPool>::m_ShuttingDown = false;
    EXPECT_EQ(copy->transform().parent(), &other->transform());
    EXPECT_EQ(copy->transform().position(), (Vector3{7.f, 1.f, 0.f}));
}

}  // namespace
