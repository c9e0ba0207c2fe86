/*
 * Reads and writes the clock of the current CoreServices through static functions. With no engine,
 * reads fall back to a constant default state, with times 0 and timeScale 1, and setters do
 * nothing.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/CoreServices.h"
#include "engine/core/TimeState.h"

namespace engine {

namespace {
const TimeState kIdle{};
const TimeState& state() {
    CoreServices* e = CoreServices::Current();
    return e ? e->time() : kIdle;
}
}  // namespace

float Time::deltaTime() {
    const TimeState& s = state();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() {
    return state().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return state().fixedDeltaTime;
}
void Time::setFixedDeltaTime(float seconds) {
    // Zero, negative and NaN values fail the test and leave the old step in place.
    if (CoreServices* e = CoreServices::Current(); e && seconds > 0) e->time().fixedDeltaTime = seconds;
}
float Time::timeScale() {
    return state().timeScale;
}
void Time::setTimeScale(float scale) {
    // A negative scale becomes 0, so scaled time can stop but not run backwards.
    if (CoreServices* e = CoreServices::Current()) e->time().timeScale = std::max(0.0f, scale);
}
float Time::time() {
    // A float loses fine steps in long runs: past 131072 seconds neighbouring values lie 1/64 s
    // apart. timeAsDouble keeps the precision.
    return static_cast<float>(state().time);
}
double Time::timeAsDouble() {
    return state().time;
}
float Time::unscaledTime() {
    return static_cast<float>(state().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return state().unscaledTime;
}
float Time::fixedTime() {
    return static_cast<float>(state().fixedTime);
}
uint64_t Time::frameCount() {
    return state().frameCount;
}
float Time::maximumDeltaTime() {
    return state().maximumDeltaTime;
}
void Time::setMaximumDeltaTime(float seconds) {
    if (CoreServices* e = CoreServices::Current(); e && seconds > 0) e->time().maximumDeltaTime = seconds;
}

}  // namespace engine
