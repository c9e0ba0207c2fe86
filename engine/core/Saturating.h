#pragma once
// 32-bit arithmetic that stops at the type's bounds instead of wrapping (wrapping is undefined for signed
// integers and turns a huge balance into a negative one). For sums of saved or table values.

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

class Saturating {
public:
    static constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    static constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

    static constexpr std::int32_t Add(std::int32_t a, std::int32_t b) {
        return Clamp(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(b));
    }
    static constexpr std::int32_t Sub(std::int32_t a, std::int32_t b) {
        return Clamp(static_cast<std::int64_t>(a) - static_cast<std::int64_t>(b));
    }
    static constexpr std::int32_t Clamp(std::int64_t v) {
        return v > kMax ? kMax : v < kMin ? kMin : static_cast<std::int32_t>(v);
    }
    // The whole part towards zero, kept inside int32; NaN gives 0.
    static std::int32_t Trunc(float value) {
        if (std::isnan(value)) return 0;
        if (!(value > -2147483648.f)) return kMin;
        if (!(value < 2147483648.f)) return kMax;
        return static_cast<std::int32_t>(value);
    }
};

}  // namespace engine
