#pragma once
// Frame and fixed-step time of the running Engine. Scaled time stands still at timeScale 0: no fixed
// step, delayed call or timed wait advances, while Update still runs with deltaTime 0.
// Inside FixedUpdate (and trigger handlers) deltaTime() is the fixed step.

#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    static float timeScale();
    static void setTimeScale(float scale);
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float fixedTime();
    static float realtimeSinceStartup() { return unscaledTime(); }
    static uint64_t frameCount();
    static float maximumDeltaTime();
    static void setMaximumDeltaTime(float seconds);
};

}  // namespace engine
