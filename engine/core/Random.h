#pragma once
// The game's random numbers: one global generator (xorshift128), seeded by InitState. Each Engine
// seeds it with 0 when made, so tests are deterministic unless they choose a seed.

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [min, max), the top excluded; min when max <= min.
    static int Range(int min, int max);
    // Uniform in [0, 1], both ends included.
    static float value();
    static uint32_t NextUInt();
};

}  // namespace engine
