/*
 * Checks how a singleton component is found, created, kept and refused, using two empty manager
 * classes and a headless engine. Small registered scenes either hold a ProbeManager or are empty,
 * and each LoadScene is followed by a Tick that carries it out. Instance() prefers an object in
 * the scene and otherwise makes a named one that outlives scene loads. After the quit notice it
 * returns null for the class that received it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "game/run/DontDestroy.h"
#include "game/run/Singleton.h"

namespace {

// Two classes are needed because each Singleton<T> has its own static m_ShuttingDown, so the quit
// of one can be told from the other.
class ProbeManager : public engine::Cloneable<ProbeManager, Singleton<ProbeManager>> {};
class OtherManager : public engine::Cloneable<OtherManager, Singleton<OtherManager>> {};

class SingletonTest : public ::testing::Test {
protected:
    // The flags are static and outlive a test. One left true would make Instance() return null in
    // the next test.
    void SetUp() override {
        Singleton<ProbeManager>::m_ShuttingDown = false;
        Singleton<OtherManager>::m_ShuttingDown = false;
        engine::SceneManager::Register("First", [](engine::Scene&) {});
        engine::SceneManager::Register("WithProbe", [](engine::Scene&) {
            engine::GameObject::Create("Scene Probe")->AddComponent<ProbeManager>();
        });
        engine::SceneManager::LoadScene("First");
        engine.Tick(0.02f);
    }
    void TearDown() override {
        Singleton<ProbeManager>::m_ShuttingDown = false;
        Singleton<OtherManager>::m_ShuttingDown = false;
    }

    // Declared before the engine, which is built on it and is destroyed first.
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    engine::LogCapture log{true};
};

TEST_F(SingletonTest, MakesOneNamedInstanceThatSurvivesASceneLoad) {
    ProbeManager* made = ProbeManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "ProbeManager (Singleton)");
    EXPECT_EQ(ProbeManager::Instance(), made);
    engine::SceneManager::LoadScene("First");
    engine.Tick(0.02f);
    EXPECT_EQ(ProbeManager::Instance(), made);
    EXPECT_FALSE(made->destroyed());
}

TEST_F(SingletonTest, FindsTheSceneInstanceAndAfterItsSceneTheNextOne) {
    engine::SceneManager::LoadScene("WithProbe");
    engine.Tick(0.02f);
    ProbeManager* found = ProbeManager::Instance();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject().name(), "Scene Probe");
    EXPECT_EQ(engine::Find("ProbeManager (Singleton)"), nullptr);

    // The reload destroys the first probe, so a pointer remembered by Instance() must not be
    // handed out again.
    engine::SceneManager::LoadScene("WithProbe");
    engine.Tick(0.02f);
    ProbeManager* next = ProbeManager::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->gameObject().name(), "Scene Probe");

    engine::SceneManager::LoadScene("First");
    engine.Tick(0.02f);
    ProbeManager* made = ProbeManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "ProbeManager (Singleton)");
}

TEST_F(SingletonTest, AnswersNothingOnceItsClassHadTheQuitNotice) {
    // The instance must exist before the quit, since a live component receives the notice.
    // OtherManager has none, so its flag stays false.
    ProbeManager::Instance();
    engine::Application::Quit();
    engine.Tick(0.02f);
    EXPECT_EQ(ProbeManager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("[Singleton] Instance 'ProbeManager' already destroyed. Returning null."));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
    EXPECT_NE(OtherManager::Instance(), nullptr);  // never reached by the notice
}

TEST_F(SingletonTest, DontDestroyKeepsItsObject) {
    engine::GameObject* kept = engine::GameObject::Create("Kept");
    kept->AddComponent<DontDestroy>();
    // The reference can be tested after the load, when the raw pointer might dangle.
    engine::ObjectRef<engine::GameObject> ref(kept);
    engine::SceneManager::LoadScene("First");
    engine.Tick(0.02f);
    EXPECT_TRUE(ref);
}

}  // namespace
