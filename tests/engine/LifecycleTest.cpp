/*
 * Checks the order in which behaviours get their callbacks as objects are activated, disabled,
 * ticked and destroyed. Recorders append each call to the fixture's log, and the tests compare the
 * whole log, so an extra or missing call fails as surely as a wrong order. The log is cleared
 * between steps so that each comparison covers one action. Frame times matter: a fixed step needs
 * 0.02 s of accumulated time, so a single 0.01 s frame runs none.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace engine;
using enginetest::EngineFixture;
using enginetest::Recorder;

namespace {
using Log = std::vector<std::string>;

// Call it on an inactive object: the log and id are set only after AddComponent returns, and
// callbacks made before that would go unrecorded.
Recorder* AddRecorder(GameObject* go, Log& log, std::string id) {
    auto* r = go->AddComponent<Recorder>();
    r->log = &log;
    r->id = std::move(id);
    return r;
}
}  // namespace

class LifecycleTest : public EngineFixture {};

TEST_F(LifecycleTest, CallbacksRunInOrder) {
    // Awake/OnEnable happen inside AddComponent, before the log pointer is set; so build on an inactive
    // object.
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    AddRecorder(go, log, "a");
    EXPECT_TRUE(log.empty());
    go->SetActive(true);
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));
    log.clear();
    engine->Tick(0.02f);
    EXPECT_EQ(log, (Log{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
    log.clear();
    Destroy(go);
    EXPECT_TRUE(go->destroyed());
    engine->Tick(0.01f);  // no fixed step in this frame; destroyed objects get no more calls
    EXPECT_EQ(log, (Log{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndBack) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    child->transform().SetParent(&parent->transform());
    parent->SetActive(false);
    AddRecorder(parent, log, "p");
    AddRecorder(child, log, "c");
    parent->SetActive(true);
    // The parent finishes both Awake and OnEnable before the child gets its first call.
    EXPECT_EQ(log, (Log{"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"}));
    log.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // Deactivating the parent leaves the child's own flag alone, which is why the child comes back
    // when the parent does.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(log, (Log{"p:OnDisable", "c:OnDisable"}));
    log.clear();
    // Now the child's own flag is off too. It was already inactive through its parent, so it gets
    // no second OnDisable, and activating the parent enables the parent alone.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(log, (Log{"p:OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdateAndStartsWhenEnabled) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    Recorder* r = AddRecorder(go, log, "a");
    r->setEnabled(false);
    go->SetActive(true);
    // Awake depends on the object being active, not on the behaviour being enabled; OnEnable and
    // Start wait until it is enabled.
    EXPECT_EQ(log, (Log{"a:Awake"}));
    log.clear();
    engine->Tick(0.01f);
    EXPECT_TRUE(log.empty());
    r->setEnabled(true);
    EXPECT_EQ(log, (Log{"a:OnEnable"}));
    log.clear();
    engine->Tick(0.01f);
    EXPECT_EQ(log, (Log{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));  // 0.02 s accumulated
}

namespace {
// Makes a recorder-carrying object during its own Update, once.
class Spawner : public Cloneable<Spawner> {
public:
    Log* log = nullptr;
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        GameObject* go = GameObject::Create("made");
        // Inactive until the log and id are set, so that Awake and OnEnable are recorded.
        go->SetActive(false);
        auto* r = go->AddComponent<Recorder>();
        r->log = log;
        r->id = "m";
        go->SetActive(true);
    }
};
}  // namespace

TEST_F(LifecycleTest, ObjectMadeDuringFrameStartsBeforeItsFirstUpdate) {
    GameObject::Create("s")->AddComponent<Spawner>()->log = &log;
    engine->Tick(0.01f);
    EXPECT_EQ(log, (Log{"m:Awake", "m:OnEnable"}));  // made after the Update loop passed it: no Update yet
    log.clear();
    engine->Tick(0.01f);
    // The two 0.01 s frames add up to one fixed step, so FixedUpdate appears here, after Start.
    EXPECT_EQ(log, (Log{"m:Start", "m:FixedUpdate", "m:Update", "m:LateUpdate"}));
}
