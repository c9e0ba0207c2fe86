// Trigger detection against a peer: the engine's PhysicsWorld and Box2D 2.4 sensors solve the same scene
// step by step, and every step must report the same number of begun contacts in both. N colliders: a
// quarter are block-sized boxes on a grid, the rest small circles flying up through them in lanes at
// different speeds (so they also overtake one another), wrapping from the top to the bottom. The field
// grows with N so the density stays that of a busy screen.
//
// Positions, steps and speeds are multiples of 1/128 and every contact threshold lies 1/256 off that
// lattice, so both engines see exactly the same overlaps whatever their rounding: a difference in the
// begin counts is a real disagreement. Box2D's polygons carry a skin (b2_polygonRadius); its boxes are
// made that much smaller so the touching shape is the same box.
//
// The two run interleaved in one process, round after round, and the medians of the per-step times are
// compared. Run the release build: ./build/release/bench/physics_peer_bench [--ours-only] [N ...] (default
// 100 300 1000 3000). --ours-only runs this engine alone, for a profiler (no times compared, no check).
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

constexpr float kStep = 1.f / 64;      // seconds; speeds in whole units per second move k/64 a step
constexpr float kBoxHalf = 0.625f;     // a block, 1.25 wide
constexpr float kRadius = 39.f / 256;  // a bullet or token; 2r and half + r sit 1/256 off the lattice
constexpr float kCellX = 2.f, kCellY = 3.f;
constexpr float kLanes[] = {-0.375f, 0.f, 0.375f};  // circles stay within a block's face

struct Layout {
    struct Mover {
        float x, y, speed;
    };
    std::vector<Vector2> boxes;
    std::vector<Mover> movers;
    float height = 0;
};

Layout MakeLayout(int n, uint32_t seed) {
    uint32_t state = seed;
    auto next = [&state](uint32_t range) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % range;
    };
    Layout l;
    const int boxes = std::max(4, n / 4);
    const int cols = std::max(4, static_cast<int>(std::lround(std::sqrt(boxes))));
    const int rows = std::max(5, (boxes + cols - 1) / cols);  // tall enough that a wrap is a jump
    l.height = static_cast<float>(rows) * kCellY;
    for (int i = 0; i < boxes; ++i)
        l.boxes.push_back(
            {(static_cast<float>(i % cols) + 0.5f) * kCellX, (static_cast<float>(i / cols) + 0.5f) * kCellY});
    const auto steps = static_cast<uint32_t>(l.height * 64);
    for (int i = boxes; i < n; ++i) {
        const float column = (static_cast<float>(next(static_cast<uint32_t>(cols))) + 0.5f) * kCellX;
        l.movers.push_back({column + kLanes[next(3)], static_cast<float>(next(steps)) / 64 + 1.f / 128,
                            static_cast<float>(3 + next(10))});
    }
    return l;
}

class Counter : public Cloneable<Counter> {
public:
    int64_t* calls = nullptr;
    void OnTriggerEnter2D(Collider2D&) override { ++*calls; }
};

class Ours {
public:
    explicit Ours(const Layout& l) : height_(l.height) {
        engine_ = std::make_unique<Engine>(platform_);
        for (Vector2 p : l.boxes) {
            GameObject* go = GameObject::Create("box");
            go->transform().setPosition(p);
            go->AddComponent<BoxCollider2D>(Vector2{2 * kBoxHalf, 2 * kBoxHalf});
            go->AddComponent<Counter>()->calls = &calls_;
        }
        for (const auto& m : l.movers) {
            GameObject* go = GameObject::Create("mover");
            go->transform().setPosition({m.x, m.y});
            go->AddComponent<CircleCollider2D>(kRadius);
            go->AddComponent<Rigidbody2D>()->velocity = {0, m.speed};
            go->AddComponent<Counter>()->calls = &calls_;
            movers_.push_back({&go->transform(), m.speed * kStep});
        }
        engine_->Tick(0);  // wakes everything; no fixed step runs at 0
    }
    // Begun contacts of the step (each reaches both objects).
    int Step() {
        // A mover that this step would carry past the top starts it at the bottom instead, so that both
        // engines judge the same positions (Box2D judges a step's start, this engine its end).
        for (auto [t, move] : movers_) {
            const Vector3 p = t->position();
            if (p.y + move > height_) t->setPosition({p.x, p.y - height_, p.z});
        }
        const int64_t before = calls_;
        engine_->physics().Step(kStep);
        return static_cast<int>((calls_ - before) / 2);
    }
    size_t overlaps() const { return engine_->physics().overlapCount(); }

private:
    HeadlessPlatform platform_;
    std::unique_ptr<Engine> engine_;
    std::vector<std::pair<Transform*, float>> movers_;  // and its move per step
    int64_t calls_ = 0;
    float height_;
};

class Peer : public b2ContactListener {
public:
    explicit Peer(const Layout& l) : world_(b2Vec2(0, 0)), height_(l.height) {
        world_.SetContactListener(this);
        world_.SetContinuousPhysics(false);  // sensors take no part in time of impact: spare it the pass
        b2PolygonShape box;
        box.SetAsBox(kBoxHalf - b2_polygonRadius, kBoxHalf - b2_polygonRadius);
        for (Vector2 p : l.boxes) {
            b2BodyDef def;
            def.position.Set(p.x, p.y);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.isSensor = true;
            world_.CreateBody(&def)->CreateFixture(&fixture);
        }
        b2CircleShape circle;
        circle.m_radius = kRadius;
        for (const auto& m : l.movers) {
            b2BodyDef def;
            def.type = b2_dynamicBody;  // sensors meet only where one side is dynamic
            def.position.Set(m.x, m.y);
            def.linearVelocity.Set(0, m.speed);
            def.allowSleep = false;
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.isSensor = true;
            b2Body* body = world_.CreateBody(&def);
            body->CreateFixture(&fixture);
            movers_.push_back(body);
        }
    }
    int Step() {
        begins_ = 0;
        world_.Step(kStep, 1, 1);
        for (b2Body* b : movers_) {
            const b2Vec2 p = b->GetPosition();
            if (p.y > height_) b->SetTransform(b2Vec2(p.x, p.y - height_), 0);
        }
        return begins_;
    }
    void BeginContact(b2Contact*) override { ++begins_; }

private:
    b2World world_;
    std::vector<b2Body*> movers_;
    float height_;
    int begins_ = 0;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class World>
double TimeRound(World& w, int steps, std::vector<int>& counts) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) counts.push_back(w.Step());
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(t1 - t0).count() / steps;
}

}  // namespace

int main(int argc, char** argv) {
    constexpr int kWarmSteps = 64, kRounds = 9;
    std::vector<int> sizes;
    bool oursOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--ours-only") == 0) {
            oursOnly = true;
            continue;
        }
        const int n = std::atoi(argv[i]);
        if (n < 4 || n > 1000000) {
            std::fprintf(stderr,
                         "usage: physics_peer_bench [--ours-only] [N ...] (each N from 4 to 1000000)\n");
            return 2;
        }
        sizes.push_back(n);
    }
    if (sizes.empty()) sizes = {100, 300, 1000, 3000};
    std::printf("%6s %12s %12s %8s %10s %10s\n", "N", "ours us", "box2d us", "ratio", "begins", "mismatch");
    bool allAgree = true;
    for (const int n : sizes) {
        const Layout layout = MakeLayout(n, 12345u + static_cast<uint32_t>(n));
        Ours ours(layout);
        const int steps = std::max(50, 60000 / n);
        if (oursOnly) {
            std::vector<int> counts;
            std::vector<double> times;
            for (int r = 0; r < kRounds; ++r) times.push_back(TimeRound(ours, steps, counts));
            int64_t begins = 0;
            for (int c : counts) begins += c;
            std::printf("%6d %12.2f   overlapping %zu at the end, %.1f begins a step\n", n, Median(times),
                        ours.overlaps(), static_cast<double>(begins) / static_cast<double>(counts.size()));
            continue;
        }
        Peer peer(layout);
        std::vector<int> ourCounts, peerCounts;
        std::vector<double> ourTimes, peerTimes;
        TimeRound(ours, kWarmSteps, ourCounts);
        TimeRound(peer, kWarmSteps, peerCounts);
        for (int r = 0; r < kRounds; ++r) {
            ourTimes.push_back(TimeRound(ours, steps, ourCounts));
            peerTimes.push_back(TimeRound(peer, steps, peerCounts));
        }
        // Box2D judges the touching of a step's contacts at the start of the next step, from the
        // positions the step ended with: its count for step i + 1 is ours for step i. The first step is
        // left out: this engine also sweeps from where the movers were made, Box2D judges them there.
        int64_t begins = 0;
        int mismatched = 0;
        for (size_t i = 1; i + 1 < ourCounts.size(); ++i) {
            begins += ourCounts[i];
            mismatched += ourCounts[i] != peerCounts[i + 1];
        }
        if (mismatched) allAgree = false;
        const double a = Median(ourTimes), b = Median(peerTimes);
        std::printf("%6d %12.2f %12.2f %8.3f %10lld %10d\n", n, a, b, a / b, static_cast<long long>(begins),
                    mismatched);
    }
    if (!allAgree) std::printf("the two disagree on some steps' begin counts\n");
    return allAgree ? 0 : 1;
}
