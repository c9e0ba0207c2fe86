// Swept trigger contacts: a shape that passes another within a step reports exactly when the two really
// touched on the way, and as often as a fine-stepped discrete test would see the overlap begin.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "EngineFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;
using enginetest::EngineFixture;

namespace {

class Counter : public Cloneable<Counter> {
public:
    int hits = 0;
    std::map<std::string, int>* pairs = nullptr;  // "a|b" (names in order) -> begins
    void OnTriggerEnter2D(Collider2D& other) override {
        ++hits;
        if (!pairs) return;
        std::string a = gameObject().name(), b = other.gameObject().name();
        if (b < a) std::swap(a, b);
        ++(*pairs)[a + "|" + b];
    }
};

class Mover : public Cloneable<Mover> {
public:
    Vector3 step{};
    void FixedUpdate() override { transform().Translate(step, Space::World); }
};

struct ShapeSpec {
    bool circle;
    float a, b;  // circle: radius a; box: size a x b
    float rotation;
};
constexpr ShapeSpec Circle(float r) {
    return {true, r, r, 0};
}
constexpr ShapeSpec Box(float w, float h, float rotation = 0) {
    return {false, w, h, rotation};
}

GameObject* Make(const char* name, const ShapeSpec& s, Vector2 at) {
    GameObject* go = GameObject::Create(name);
    go->transform().setPosition(at);
    go->transform().setRotationZ(s.rotation);
    if (s.circle)
        go->AddComponent<CircleCollider2D>(s.a);
    else
        go->AddComponent<BoxCollider2D>(Vector2{s.a, s.b});
    return go;
}

Vector2 Turn(Vector2 v, float degrees) {
    const float r = degrees * 3.14159265f / 180.f;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

}  // namespace

class PhysicsSweepTest : public EngineFixture {};

// A mover travels in a straight line past the target's nearest feature (a corner, or a circle's centre),
// its own nearest point passing `gap` outside it (negative: that deep inside). Old faults this holds: a
// circle against a box grown with square corners, a turned box grown to the box around it, and a pair
// touched only on the way that reported again at every step.
TEST_F(PhysicsSweepTest, PathsPastCornersReportOnlyRealTouches) {
    struct Case {
        const char* what;
        ShapeSpec target, mover;
        Vector2 feature;  // nearest point of the target to the path (the target sits at the origin)
        Vector2 outward;  // from the feature towards the path
        float reach;      // from the target's feature plus the mover's centre to its nearest point
    };
    const float s2 = std::sqrt(2.f);
    const Case cases[] = {
        {"player circle past a block's corner",
         Box(1.22f, 1.22f),
         Circle(0.374f),
         {0.61f, 0.61f},
         {1, 1},
         0.374f},
        {"small circle past a turned box's corner", Box(1.22f, 0.6f, 30), Circle(0.15f),
         Turn({0.61f, 0.3f}, 30), Turn({1, 1}, 30), 0.15f},
        {"small circle falling past a block's side",
         Box(1.22f, 1.22f),
         Circle(0.15f),
         {0.61f, 0.61f},
         {1, 0},
         0.15f},
        {"turned box past a block's corner",
         Box(1.22f, 1.22f),
         Box(0.3f, 0.3f, 45),
         {0.61f, 0.61f},
         {1, 1},
         0.15f},
        {"box past a circle", Circle(0.3f), Box(0.3f, 0.3f), {0, 0}, {1, 1}, 0.3f + 0.15f * s2},
    };
    for (const Case& c : cases) {
        for (const float gap : {0.05f, -0.05f}) {
            for (const float stepLength : {1.0f, 0.2f, 0.05f}) {
                SCOPED_TRACE(std::string(c.what) + ", gap " + std::to_string(gap) + ", step " +
                             std::to_string(stepLength));
                const Vector2 n = c.outward.normalized();
                const Vector2 along{n.y, -n.x};
                GameObject* target = Make("target", c.target, {0, 0});
                auto* counter = target->AddComponent<Counter>();
                GameObject* mover = Make("mover", c.mover, c.feature + n * (c.reach + gap) - along * 3.f);
                mover->AddComponent<Mover>()->step = Vector3(along * stepLength);
                Frames(static_cast<int>(6.f / stepLength) + 2);
                EXPECT_EQ(counter->hits, gap < 0 ? 1 : 0);
                Destroy(target);
                Destroy(mover);
                Frames(1);
            }
        }
    }
}

namespace {

// Sixty shapes of both kinds, some turned, a third still, the others flying straight at up to 40 units per
// second: as many fast passes, grazes and crossings as a second of play can hold.
void BuildCrowd(std::map<std::string, int>& pairs) {
    uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 60; ++i) {
        const std::string name = "s" + std::to_string(i);
        const ShapeSpec spec = next() < 0.5f
                                   ? Circle(0.05f + 0.4f * next())
                                   : Box(0.05f + next(), 0.05f + next(), next() < 0.5f ? 0 : 90 * next());
        GameObject* go = Make(name.c_str(), spec, {8 * next() - 4, 8 * next() - 4});
        go->AddComponent<Counter>()->pairs = &pairs;
        if (i % 3 == 0) continue;  // still
        const float angle = 6.2831853f * next(), speed = 5 + 35 * next();
        go->AddComponent<Rigidbody2D>()->velocity = {speed * std::cos(angle), speed * std::sin(angle)};
    }
}

}  // namespace

TEST_F(PhysicsSweepTest, SweptBeginsMatchAFineDiscreteTest) {
    std::map<std::string, int> swept, fine;

    BuildCrowd(swept);
    Frames(50);  // one second of 0.02 steps

    engine.reset();
    engine = std::make_unique<Engine>(platform);
    Time::setFixedDeltaTime(0.02f / 50);
    engine->physics().maxSweepDistance = 0;  // every move a jump: overlap at each step only
    BuildCrowd(fine);
    Frames(50);

    int total = 0;
    for (const auto& [pair, n] : fine) total += n;
    EXPECT_GT(total, 150) << "the crowd should meet often enough to mean something";
    EXPECT_EQ(swept, fine);
}

// Where an object that jumped (a teleport, a copy back from the pool far away) was during the step is
// unknown, so another object's path is not tested against it: only an overlap where it landed counts.
TEST_F(PhysicsSweepTest, AnObjectThatJumpedIsMetOnlyWhereItLands) {
    GameObject* runner = Make("runner", Circle(0.2f), {-3, 0});
    runner->AddComponent<Mover>()->step = {1.5f, 0, 0};  // crosses x = 0 between two steps
    auto* counter = runner->AddComponent<Counter>();
    GameObject* token = Make("token", Circle(0.2f), {0, 50});
    Frames(1);                                   // runner at -1.5
    token->transform().setPosition({-0.6f, 0});  // lands on the runner's next path, behind where it ends
    Frames(3);
    EXPECT_EQ(counter->hits, 0);
    token->transform().setPosition(runner->transform().position() + Vector3{1.6f, 0, 0});  // its next end
    Frames(1);
    EXPECT_EQ(counter->hits, 1) << "landing on it counts";
}
