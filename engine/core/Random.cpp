#include "engine/core/Random.h"

namespace engine {

namespace {
struct State {
    uint32_t x = 123456789, y = 362436069, z = 521288629, w = 88675123;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void Random::InitState(uint32_t seed) {
    // Spread the seed over the four words (Mersenne-Twister-style initialisation), never all zero.
    State& s = state();
    s.x = seed;
    s.y = s.x * 1812433253u + 1;
    s.z = s.y * 1812433253u + 1;
    s.w = s.z * 1812433253u + 1;
    if ((s.x | s.y | s.z | s.w) == 0) s.w = 1;
}

uint32_t Random::NextUInt() {
    State& s = state();
    uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ (t ^ (t >> 8));
    return s.w;
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps so both 0 and 1 can come out.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextUInt() % span));
}

}  // namespace engine
