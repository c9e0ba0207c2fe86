#pragma once

#include <vector>

// A curve of floats through keys (time, value), linear between keys and flat beyond the first and the
// last. An empty curve is 0 everywhere.
class FloatCurve {
public:
    struct Key {
        float time = 0.f;
        float value = 0.f;
    };

    FloatCurve() = default;
    FloatCurve(std::initializer_list<Key> keys);

    void AddKey(float time, float value);
    float Evaluate(float time) const;
    const std::vector<Key>& keys() const { return mKeys; }

private:
    std::vector<Key> mKeys;  // sorted by time
};
