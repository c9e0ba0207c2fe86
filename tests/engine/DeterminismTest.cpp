#include <gtest/gtest.h>

#include <cstring>

#include "EngineFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"

using namespace engine;

namespace {
// Drifts with random speeds, counts contacts and re-arms a delayed call: a little of everything.
class Drifter : public Cloneable<Drifter> {
public:
    Vector2 velocity{};
    int contacts = 0, calls = 0;
    void Start() override {
        velocity = {Random::Range(-2.0f, 2.0f), Random::Range(-4.0f, -0.5f)};
        Invoke("Turn", Random::Range(0.1f, 0.5f));
    }
    void FixedUpdate() override {
        transform().Translate(Vector3(velocity * Time::deltaTime()), Space::World);
        Vector3 p = transform().position();
        // The vertical speed is at most -0.5 and Turn changes only x, so objects must re-enter at
        // the top to keep meeting each other.
        if (p.y < -7) transform().setPosition({p.x, 7, 0});
        if (p.x < -3 || p.x > 3) velocity.x = -velocity.x;
    }
    void OnTriggerEnter2D(Collider2D&) override { ++contacts; }
    void Turn() {
        ++calls;
        velocity.x = Random::Range(-2.0f, 2.0f);
        Invoke("Turn", Random::Range(0.1f, 0.5f));
    }
    SK_METHODS(Drifter, Turn)
};

uint64_t Mix(uint64_t h, uint64_t v) {
    return (h ^ v) * 1099511628211ull;
}

uint64_t Simulate(uint32_t seed, int frames) {
    HeadlessPlatform platform;
    Engine engine(platform);
    Random::InitState(seed);
    std::vector<Drifter*> all;
    for (int i = 0; i < 60; ++i) {
        GameObject* go = GameObject::Create("d");
        go->transform().setPosition({Random::Range(-3.0f, 3.0f), Random::Range(-7.0f, 7.0f), 0});
        if (i % 2)
            go->AddComponent<BoxCollider2D>(Vector2{0.5f, 0.3f});
        else
            go->AddComponent<CircleCollider2D>(0.2f);
        all.push_back(go->AddComponent<Drifter>());
    }
    // Uneven frames of 16 and 21 ms do not line up with the fixed step, so time left over between
    // frames is tested too; 600 frames give 200 * 0.016 + 400 * 0.021 = 11.6 s.
    for (int f = 0; f < frames; ++f) engine.Tick(f % 3 == 0 ? 0.016f : 0.021f);
    uint64_t h = 14695981039346656037ull;
    for (Drifter* d : all) {
        Vector3 p = d->transform().position();
        // Raw float bits are hashed, not rounded values, so even a difference in the last place
        // fails the comparison.
        uint32_t bits[2];
        std::memcpy(&bits[0], &p.x, 4);
        std::memcpy(&bits[1], &p.y, 4);
        h = Mix(Mix(Mix(Mix(h, bits[0]), bits[1]), static_cast<uint64_t>(d->contacts)),
                static_cast<uint64_t>(d->calls));
    }
    return h;
}
}  // namespace

TEST(Determinism, SameSeedAndStepsGiveTheSameWorld) {
    const uint64_t a = Simulate(5, 600);
    EXPECT_EQ(a, Simulate(5, 600));
    EXPECT_NE(a, Simulate(6, 600));
}

// Every build rounds a product before adding to it, on every CPU: a fused multiply-add (what GCC makes
// of a * b + c by default where the CPU has one, as every ARM64 phone does) rounds once, and the same
// seeded game then played otherwise on a phone than on x86-64.
TEST(Determinism, MultiplyAddsAreRoundedTwice) {
    // a * b is 1 + 2^-11 + 2^-24 exactly; rounded to a float it loses the 2^-24, which a fused
    // multiply-add keeps.
    volatile float a = 1.0f + 0x1p-12f, b = 1.0f + 0x1p-12f, c = -(1.0f + 0x1p-11f);
    const float sum = a * b + c;
    EXPECT_EQ(sum, 0.0f) << "multiply-adds are fused: " << sum;
    volatile double x = 1.0 + 0x1p-27, y = 1.0 + 0x1p-27, z = -(1.0 + 0x1p-26);
    const double dsum = x * y + z;
    EXPECT_EQ(dsum, 0.0) << "multiply-adds are fused: " << dsum;
}
