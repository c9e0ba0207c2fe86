/*
 * Runs trigger contacts, ray queries and body movement through the engine's own loop: a test
 * builds objects, steps with Frames, and then reads counters or query results. Small components
 * attached to the objects receive OnTriggerEnter2D, so a count stands for overlaps that began, not
 * for steps spent overlapping. A change made between two Frames calls reaches the contact counts
 * through the steps that follow, so the order of change, Frames and expectation is part of what is
 * tested. Some tests change or destroy objects from inside the callbacks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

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
    // World units added at each fixed step, not per second: 3 here means a jump of 3 between two
    // steps.
    Vector3 step{};
    void FixedUpdate() override { transform().Translate(step, Space::World); }
};
}  // namespace

class PhysicsTest : public EngineFixture {
protected:
    // The position is the box's centre, so size 1 at x = -4 spans -4.5 to -3.5. No Rigidbody2D is
    // added; a test that needs one adds it itself.
    GameObject* Box(const char* name, Vector3 at, Vector2 size) {
        GameObject* go = GameObject::Create(name);
        go->transform().setPosition(at);
        go->AddComponent<BoxCollider2D>(size);
        return go;
    }
};

// Box a spans x from -0.5 to 0.5 and b from 0 to 1, so they overlap from the first step. Five
// steps of the same overlap must still count as one begin on both sides.
TEST_F(PhysicsTest, TriggerReportsToBothOnceWhileOverlapLasts) {
    GameObject* a = Box("a", {0, 0}, {1, 1});
    GameObject* b = Box("b", {0.5f, 0}, {1, 1});
    auto* ca = a->AddComponent<Counter>();
    auto* cb = b->AddComponent<Counter>();
    Frames(5);
    EXPECT_EQ(ca->hits, 1);
    EXPECT_EQ(cb->hits, 1);
    // The frames spent apart end the pair. Without them the world would never see the boxes
    // separated, and the return would not count as a second begin.
    b->transform().setPosition({5, 0});
    Frames(2);
    b->transform().setPosition({0.5f, 0});
    Frames(2);
    EXPECT_EQ(ca->hits, 2);
}

// The first step takes the bullet from y = -1 to 2, while the wall fills -0.05 to 0.05. Neither
// end of the step overlaps the wall, so testing end positions alone would count 0.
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

// The ray runs along y = 1 through boxes centred at x = -4, -2, 0, 2 and 4. The extra box spans y
// from 2.5 to 3.5 and must not be hit. The loop checks that hits come sorted, nearest first.
TEST_F(PhysicsTest, RaycastFindsEveryBoxAlongTheLine) {
    for (int i = 0; i < 5; ++i) Box("b", {static_cast<float>(i * 2 - 4), 1}, {1, 1});
    Box("off", {0, 3}, {1, 1});
    auto hits = Physics2D::RaycastAll({-100, 1}, {1, 0});
    ASSERT_EQ(hits.size(), 5u);
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
    // The nearest face is at x = -4.5, which is 95.5 from the start at -100.
    EXPECT_NEAR(hits[0].distance, 100 - 4.5f, 1e-3f);
}

namespace {
// Deactivates whatever it touches, like a block does with a bullet.
class Eater : public Cloneable<Eater> {
public:
    int eaten = 0;
    // Deactivates the other object while contacts are still being reported, so the physics step
    // has to cope with a collider that drops out halfway through.
    void OnTriggerEnter2D(Collider2D& other) override {
        ++eaten;
        other.gameObject().SetActive(false);
    }
};
}  // namespace

TEST_F(PhysicsTest, HandlerMayDeactivateOtherAndReuseBeginsAgain) {
    GameObject* block = Box("block", {0, 0}, {1, 1});
    auto* eater = block->AddComponent<Eater>();
    GameObject* bullet = Box("bullet", {0, 0.2f}, {0.2f, 0.2f});
    auto* bc = bullet->AddComponent<Counter>();
    Frames(2);
    EXPECT_EQ(eater->eaten, 1);
    EXPECT_FALSE(bullet->activeSelf());
    // Whichever side ran first, the bullet got at most its own report.
    EXPECT_LE(bc->hits, 1);
    bullet->SetActive(true);  // back from the pool at the same place
    Frames(2);
    // Deactivating the bullet ended its pair with the block, so coming back in the same place is a
    // new begin although nothing moved.
    EXPECT_EQ(eater->eaten, 2);
}

// Four boxes 1 wide and 0.1 apart all overlap one another, which makes six pairs. Handlers
// therefore ask to destroy objects that an earlier handler may already have destroyed, including
// the one whose handler is running.
TEST_F(PhysicsTest, DestroyingBothInHandlersIsSafe) {
    struct Killer : Cloneable<Killer> {
        void OnTriggerEnter2D(Collider2D& other) override {
            Destroy(&other.gameObject());
            Destroy(&gameObject());
        }
    };
    for (int i = 0; i < 4; ++i) Box("k", {0.1f * static_cast<float>(i), 0}, {1, 1})->AddComponent<Killer>();
    Frames(3);
    EXPECT_EQ(FindObjectOfType<Killer>(), nullptr);
}

// Four boxes share one place, and three are out of play in different ways: inactive object,
// disabled collider, body not simulated. The ray must skip the same three, which leaves one hit.
TEST_F(PhysicsTest, InactiveAndDisabledCollidersTakeNoPart) {
    GameObject* a = Box("a", {0, 0}, {1, 1});
    auto* counter = a->AddComponent<Counter>();
    GameObject* off = Box("off", {0, 0}, {1, 1});
    off->SetActive(false);
    GameObject* disabled = Box("disabled", {0, 0}, {1, 1});
    disabled->GetComponent<BoxCollider2D>()->setEnabled(false);
    GameObject* ghost = Box("ghost", {0, 0}, {1, 1});
    ghost->AddComponent<Rigidbody2D>()->simulated = false;
    Frames(3);
    EXPECT_EQ(counter->hits, 0);
    EXPECT_EQ(Physics2D::RaycastAll({-5, 0}, {1, 0}).size(), 1u);
}

TEST_F(PhysicsTest, FastBoxesAndCirclesReportInEveryShapePair) {
    struct Case {
        bool moverCircle, targetCircle;
        float rotation;
    };
    for (const Case& c : {Case{false, false, 0}, Case{false, false, 30}, Case{true, false, 45},
                          Case{false, true, 0}, Case{true, true, 0}}) {
        GameObject* target = GameObject::Create("target");
        target->transform().setRotationZ(c.rotation);
        if (c.targetCircle)
            target->AddComponent<CircleCollider2D>(0.05f);
        else
            target->AddComponent<BoxCollider2D>(Vector2{3, 0.1f});
        auto* counter = target->AddComponent<Counter>();
        GameObject* mover = GameObject::Create("mover");
        // The first step goes from y = -2 to 3. Even the bar turned by 45 degrees reaches only
        // about 1.1 from the origin, so both ends are clear and the contact must come from the
        // path between them.
        mover->transform().setPosition({0.02f, -2});
        if (c.moverCircle)
            mover->AddComponent<CircleCollider2D>(0.05f);
        else
            mover->AddComponent<BoxCollider2D>(Vector2{0.1f, 0.1f});
        mover->AddComponent<Mover>()->step = {0, 5, 0};
        Frames(2);
        EXPECT_EQ(counter->hits, 1) << c.moverCircle << c.targetCircle << c.rotation;
        Destroy(target);
        Destroy(mover);
        Frames(1);
    }
}

TEST_F(PhysicsTest, TeleportDoesNotSweep) {
    GameObject* wall = Box("wall", {0, 0}, {4, 0.1f});
    auto* counter = wall->AddComponent<Counter>();
    GameObject* token = Box("token", {0, -20}, {0.2f, 0.2f});
    // This step gives the world a known earlier position at y = -20. The straight line from there
    // to 20 crosses the wall, so a sweep over the jump would count a hit.
    Frames(1);
    token->transform().setPosition({0, 20});  // far jump: not a path through the wall
    Frames(2);
    EXPECT_EQ(counter->hits, 0);
}

TEST_F(PhysicsTest, RaycastHitsRotatedBoxesAndCircles) {
    GameObject* turned = Box("turned", {3, 0}, {1, 1});
    turned->transform().setRotationZ(45);
    GameObject* round = GameObject::Create("round");
    round->transform().setPosition({6, 0.4f});
    round->AddComponent<CircleCollider2D>(0.5f);
    auto hits = Physics2D::RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(&hits[0].collider->gameObject(), turned);
    // Turned by 45 degrees, the unit box points a corner at the ray, half a diagonal (about 0.707)
    // before its centre at 3.
    EXPECT_NEAR(hits[0].distance, 3 - std::sqrt(0.5f), 1e-4f);
    EXPECT_EQ(&hits[1].collider->gameObject(), round);
    // The ray passes 0.4 below the centre of a circle of radius 0.5, so it enters sqrt(0.25 -
    // 0.16) = 0.3 before x = 6.
    EXPECT_NEAR(hits[1].distance, 6 - 0.3f, 1e-4f);
    // A length of 4 reaches the box at about 2.29 but not the circle at 5.7.
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 4).size(), 1u);
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {-1, 0}).size(), 0u);
    EXPECT_EQ(Physics2D::Raycast({3, 0}, {1, 0}).distance, 0.0f);  // starts inside
}

TEST_F(PhysicsTest, KinematicBodyMovesByVelocityAndSleepsWhenStill) {
    GameObject* go = Box("body", {0, 0}, {1, 1});
    auto* body = go->AddComponent<Rigidbody2D>();
    body->velocity = {1, 0};
    Frames(50);  // one second of steps
    EXPECT_NEAR(go->transform().position().x, 1.0f, 1e-3f);
    EXPECT_TRUE(body->IsAwake());
    body->velocity = {};
    Frames(30);
    EXPECT_TRUE(body->IsSleeping());
    // Moving the transform directly, with the velocity still zero, must also wake the body.
    go->transform().setPosition({2, 0});
    Frames(1);
    EXPECT_TRUE(body->IsAwake());
}

// Nothing moves, but what a shape is made of changes: its size, its offset, its simulated body, or a
// parent's placement or scale. Each is seen at the next step (the world keeps shapes of unmoved
// transforms, so this is what it must not miss).
TEST_F(PhysicsTest, ShapeChangesWithoutMovingAreSeen) {
    struct Case {
        const char* what;
        void (*change)(GameObject& probe, GameObject& parent);
    };
    // The target's near side is at x = 1.75 and the probe starts with radius 0.3 at 0. Each change
    // to size or place just bridges the gap: radius 2 reaches 2, a shift of 1.5 reaches 1.8, and
    // scale 7 reaches 2.1.
    const Case cases[] = {
        {"radius grows", [](GameObject& p, GameObject&) { p.GetComponent<CircleCollider2D>()->radius = 2; }},
        {"offset moves",
         [](GameObject& p, GameObject&) {
             p.GetComponent<CircleCollider2D>()->offset = {1.5f, 0};
         }},
        {"body simulated",
         [](GameObject& p, GameObject&) { p.GetComponent<Rigidbody2D>()->simulated = true; }},
        {"parent moves",
         [](GameObject&, GameObject& parent) {
             parent.transform().setPosition({1.5f, 0});
         }},
        {"parent scales",
         [](GameObject&, GameObject& parent) {
             parent.transform().setLocalScale({7, 7, 1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* target = Box("target", {2, 0}, {0.5f, 0.5f});
        auto* counter = target->AddComponent<Counter>();
        GameObject* parent = GameObject::Create("parent");
        GameObject* probe = GameObject::Create("probe");
        probe->transform().SetParent(&parent->transform());
        probe->AddComponent<CircleCollider2D>(0.3f);
        probe->AddComponent<Rigidbody2D>()->simulated = std::string(c.what) != "body simulated";
        if (!probe->GetComponent<Rigidbody2D>()->simulated)
            probe->transform().setPosition({2, 0});  // on it, idle
        // Idle steps first, so that the change meets a shape the world already holds rather than
        // one it is seeing for the first time.
        Frames(3);
        ASSERT_EQ(counter->hits, 0);
        c.change(*probe, *parent);
        Frames(1);
        EXPECT_EQ(counter->hits, 1);
        Destroy(target);
        // The probe is a child of parent and goes with it.
        Destroy(parent);
        Frames(1);
    }
}

// One box that arrives among many things already there holds a pair with each: each begins once, stays
// quiet while it lasts, and begins again after a step apart or when the box comes back.
TEST_F(PhysicsTest, ABoxAmongManyReportsEachOnce) {
    std::vector<GameObject*> dots;
    for (int i = 0; i < 10; ++i) {
        GameObject* dot = GameObject::Create("dot");
        dot->transform().setPosition({0.3f * static_cast<float>(i), 0});
        dot->AddComponent<CircleCollider2D>(0.1f);
        dots.push_back(dot);
    }
    // Spans x from -0.5 to 3.5, which takes in all ten dots at 0 to 2.7.
    GameObject* zone = Box("zone", {1.5f, 0}, {4, 1});
    auto* counter = zone->AddComponent<Counter>();
    Frames(5);
    EXPECT_EQ(counter->hits, 10);
    // Dots 0, 2, 4 and 6 spend one step far away and then return to their old places (0.6 * i
    // equals 0.3 * 2i). That adds four begins, making 14; the six that stayed add none.
    for (int i = 0; i < 4; ++i) dots[static_cast<size_t>(2 * i)]->transform().setPosition({0, 9});
    Frames(1);
    for (int i = 0; i < 4; ++i)
        dots[static_cast<size_t>(2 * i)]->transform().setPosition({0.6f * static_cast<float>(i), 0});
    Frames(3);
    EXPECT_EQ(counter->hits, 14);
    zone->SetActive(false);
    Frames(1);
    zone->SetActive(true);
    Frames(2);
    // Switching the zone off and on begins all ten pairs again: 14 + 10.
    EXPECT_EQ(counter->hits, 24);
}
