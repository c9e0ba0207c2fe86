/*
 * Sorts keys as they are added, so Evaluate can find the pair around a time by binary search and
 * interpolate between them.
 */
#include "game/run/FloatCurve.h"

#include <algorithm>

FloatCurve::FloatCurve(std::initializer_list<Key> keys) {
    for (const Key& k : keys) AddKey(k.time, k.value);
}

void FloatCurve::AddKey(float time, float value) {
    // A key goes after those of equal time, so duplicates keep the order they were added in.
    auto it =
        std::upper_bound(mKeys.begin(), mKeys.end(), time, [](float t, const Key& k) { return t < k.time; });
    mKeys.insert(it, Key{time, value});
}

float FloatCurve::Evaluate(float time) const {
    if (mKeys.empty()) return 0.f;
    if (time <= mKeys.front().time) return mKeys.front().value;
    if (time >= mKeys.back().time) return mKeys.back().value;
    // A time strictly between the first and last key makes hi neither begin nor end, so hi - 1 is
    // valid. Keys (0, 0) and (2, 10) at time 0.5 give t = 0.25 and the value 2.5.
    auto hi =
        std::upper_bound(mKeys.begin(), mKeys.end(), time, [](float t, const Key& k) { return t < k.time; });
    auto lo = hi - 1;
    const float span = hi->time - lo->time;
    if (span <= 0.f) return hi->value;
    const float t = (time - lo->time) / span;
    return lo->value + (hi->value - lo->value) * t;
}
