#pragma once
// The engine's clock for one Engine instance; read through the static Time facade.

#include <cstdint>

namespace engine {

struct TimeState {
    static constexpr float kFixedDelta = 0.02f;
    static constexpr float kMaximumDelta = 1.0f / 3.0f;
    // Due times compare with this slack, so that 100 steps of 0.02 f reach "2 seconds" despite rounding.
    static constexpr double kDueSlack = 1e-5;

    double time = 0;          // scaled seconds since start
    double unscaledTime = 0;  // real seconds since start (each frame's real step, clamped)
    double fixedTime = 0;     // scaled time of the last fixed step
    double fixedAccumulator = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = kFixedDelta;
    float maximumDeltaTime = kMaximumDelta;
    float timeScale = 1;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
