// One engine frame with 1000 behaviours and 300 moving trigger colliders, as in a busy run: time per
// tick and heap allocations per tick (operator new is counted).

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {
// Falls each physics step and wraps to the top, like blocks and tokens scrolling down the screen.
class Faller : public Cloneable<Faller> {
public:
    float speed = 3;
    void FixedUpdate() override {
        Transform& t = transform();
        t.Translate(Vector3(0, -speed * Time::deltaTime(), 0));
        if (t.position().y < -7.5f) t.Translate(Vector3(0, 15, 0));
    }
};

class Toucher : public Cloneable<Toucher> {
public:
    int touches = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++touches; }
};

// Ordinary per-frame game logic.
class Worker : public Cloneable<Worker> {
public:
    float acc = 0;
    void Update() override { acc += Time::deltaTime(); }
};

// A spawner-like chain of delayed calls by name.
class Chain : public Cloneable<Chain> {
public:
    int fired = 0;
    void Start() override { Invoke("IncrementScoreContinously", 0.1f); }
    void IncrementScoreContinously() {
        ++fired;
        Invoke("IncrementScoreContinously", 0.1f);
    }
    SK_METHODS(Chain, IncrementScoreContinously)
};

// A countdown routine that checks once per second of game time.
class Countdown : public Cloneable<Countdown> {
public:
    int ticks = 0;
    void Start() override { StartCoroutine(Co_Check()); }
    Routine Co_Check() {
        for (;;) {
            ++ticks;
            co_await WaitForSeconds(0.25f);
        }
    }
};

struct World {
    HeadlessPlatform platform;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(platform);

    World() {
        Random::InitState(1);
        int behaviours = 0;
        for (int i = 0; i < 300; ++i) {
            GameObject* go = GameObject::Create("mover");
            go->transform().setPosition({Random::Range(-3.0f, 3.0f), Random::Range(-7.0f, 7.0f), 0});
            if (i % 3 == 0)
                go->AddComponent<CircleCollider2D>(0.15f);
            else
                go->AddComponent<BoxCollider2D>(Vector2{0.6f, 0.3f});
            go->AddComponent<Rigidbody2D>();
            go->AddComponent<Faller>()->speed = Random::Range(1.0f, 6.0f);
            ++behaviours;
            if (i % 2 == 0) {
                go->AddComponent<Toucher>();
                ++behaviours;
            }
        }
        for (int i = 0; behaviours < 1000; ++i, ++behaviours) {
            GameObject* go = GameObject::Create("logic");
            if (i % 50 == 0)
                go->AddComponent<Chain>();
            else if (i % 50 == 1)
                go->AddComponent<Countdown>();
            else
                go->AddComponent<Worker>();
        }
        for (int i = 0; i < 200; ++i) engine->Tick(0.02f);  // reach the steady state
    }
};
}  // namespace

static void BM_EngineTick(benchmark::State& state) {
    World world;
    long long allocs = 0;
    long ticks = 0;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        world.engine->Tick(0.02f);  // one frame with exactly one physics step
        allocs += bench::Allocations() - before;
        ++ticks;
    }
    state.counters["allocs_per_tick"] = static_cast<double>(allocs) / static_cast<double>(ticks);
    state.counters["colliders"] = 300;
    state.counters["overlaps"] = static_cast<double>(world.engine->physics().overlapCount());
    state.counters["behaviours"] = 1000;
}
BENCHMARK(BM_EngineTick)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
