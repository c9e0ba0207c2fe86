#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;
using enginetest::EngineFixture;

namespace {
class Counter : public Cloneable<Counter> {
public:
    int hits = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++hits; }
};

class Mover : public Cloneable<Mover> {
public:
    Vector3 step{};
    void FixedUpdate() override { transform().Translate(step, Space::World); }
};
}  // namespace

class PhysicsTest : public EngineFixture {
protected:
    GameObject* Box(const char* name, Vector3 at, Vector2 size) {
        GameObject* go = GameObject::Create(name);
        go->transform().setPosition(at);
        go->AddComponent<BoxCollider2D>(size);
        return go;
    }
};

TEST_F(PhysicsTest, TriggerReportsToBothOnceWhileOverlapLasts) {
    GameObject* a = Box("a", {0, 0}, {1, 1});
    GameObject* b = Box("b", {0.5f, 0}, {1, 1});
    auto* ca = a->AddComponent<Counter>();
    auto* cb = b->AddComponent<Counter>();
    Frames(5);
    EXPECT_EQ(ca->hits, 1);
    EXPECT_EQ(cb->hits, 1);
    b->transform().setPosition({5, 0});
    Frames(2);
    b->transform().setPosition({0.5f, 0});
    Frames(2);
    EXPECT_EQ(ca->hits, 2);
}

TEST_F(PhysicsTest, FastObjectCrossingThinBoxInOneStepStillReports) {
    GameObject* wall = Box("wall", {0, 0}, {4, 0.1f});
    auto* counter = wall->AddComponent<Counter>();
    GameObject* bullet = GameObject::Create("bullet");
    bullet->transform().setPosition({0, -1});
    bullet->AddComponent<CircleCollider2D>(0.05f);
    bullet->AddComponent<Rigidbody2D>();
    bullet->AddComponent<Mover>()->step = {0, 3, 0};  // 3 units per step, wall 0.1 thick
    Frames(3);
    EXPECT_EQ(counter->hits, 1);
}

TEST_F(PhysicsTest, RaycastFindsEveryBoxAlongTheLine) {
    for (int i = 0; i < 5; ++i) Box("b", {static_cast<float>(i * 2 - 4), 1}, {1, 1});
    Box("off", {0, 3}, {1, 1});
    auto hits = Physics2D::RaycastAll({-100, 1}, {1, 0});
    ASSERT_EQ(hits.size(), 5u);
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
    EXPECT_NEAR(hits[0].distance, 100 - 4.5f, 1e-3f);
}
