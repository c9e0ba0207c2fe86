/*
 * Registers scene builders by name, loads them, and checks in which frame the switch happens and
 * which objects outlive it. A load request only takes effect as frames run, so each test asks for
 * a scene, calls Frames and then looks at the active scene and its objects. The builder for
 * MainScene counts its runs and links two markers, which lets the tests see rebuilding and the
 * moment Awake is called.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace engine;
using enginetest::EngineFixture;

namespace {
class Marker : public Cloneable<Marker> {
public:
    Marker* peer = nullptr;
    bool peerSetAtAwake = false;
    // Records whether the builder had already linked the peer; were Awake to run inside
    // AddComponent, this would stay false for the first marker.
    void Awake() override { peerSetAtAwake = peer != nullptr; }
};
}  // namespace

class ScenesTest : public EngineFixture {
protected:
    int builds = 0;
    void SetUp() override {
        // Boot is registered before MainScene, and the async test expects build index 1 for
        // MainScene, so this order matters.
        SceneManager::Register("Boot", [](Scene&) { GameObject::Create("boot"); });
        SceneManager::Register("MainScene", [this](Scene&) {
            ++builds;
            auto* a = GameObject::Create("a")->AddComponent<Marker>();
            auto* b = GameObject::Create("b")->AddComponent<Marker>();
            a->peer = b;  // set after AddComponent: Awake must not have run yet
        });
    }
};

namespace {
class Loader : public Cloneable<Loader> {
public:
    std::shared_ptr<AsyncOperation> op;
    void Update() override {
        // The held operation doubles as a guard: without it each Update would ask for another
        // load.
        if (!op) op = SceneManager::LoadSceneAsync("MainScene");
    }
};
}  // namespace

TEST_F(ScenesTest, AsyncLoadSwitchesAtEndOfLaterFrame) {
    SceneManager::LoadScene("Boot");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");
    auto* loader = Find("boot")->AddComponent<Loader>();
    Frames(1);  // requested in this frame's Update
    ASSERT_TRUE(loader->op);
    // Takes a share of the operation, because the loader lives on the "boot" object and goes away
    // with that scene in the next frame.
    auto op = loader->op;
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(Find("boot"), nullptr);
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainScene");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_EQ(Find("boot"), nullptr);
    auto* a = Find("a")->GetComponent<Marker>();
    EXPECT_TRUE(a->peerSetAtAwake);
}

TEST_F(ScenesTest, ReloadByIndexRebuildsAndKeptObjectsSurvive) {
    SceneManager::LoadScene("MainScene");
    Frames(1);
    GameObject* kept = GameObject::Create("kept");
    DontDestroyOnLoad(kept);
    GameObject* old = Find("a");
    // The reference can still be asked whether its object is alive after the reload; the raw
    // pointer must not be followed by then.
    ObjectRef<GameObject> oldRef = old->ref();
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex());
    Frames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(oldRef);
    EXPECT_NE(Find("a"), nullptr);
    EXPECT_EQ(Find("kept"), kept);
    EXPECT_EQ(kept->scene()->name(), "DontDestroyOnLoad");
}

TEST_F(ScenesTest, UnknownSceneLogsAndKeepsCurrent) {
    LogCapture capture(true);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    Frames(2);
    // The refused load leaves the scene that was active when the test began.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
    EXPECT_TRUE(capture.Contains("Nowhere"));
}

TEST_F(ScenesTest, HeldActivationWaitsForPermission) {
    auto op = SceneManager::LoadSceneAsync("MainScene");
    op->allowSceneActivation = false;
    Frames(5);
    EXPECT_FALSE(op->isDone);
    // Five frames were more than an unheld load needs, so one frame after permission is enough to
    // finish.
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone);
}

TEST_F(ScenesTest, LookupsInsideTheBuilderSeeWhatItMade) {
    Marker* found = nullptr;
    SceneManager::Register("Lookup", [&found](Scene&) {
        GameObject::Create("m")->AddComponent<Marker>();
        found = FindObjectOfType<Marker>();
    });
    SceneManager::LoadScene("Lookup");
    Frames(1);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, Find("m")->GetComponent<Marker>());
}
