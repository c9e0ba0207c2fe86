#pragma once
// UTC time as ticks: a signed 64-bit count of 100-nanosecond intervals since 0001-01-01 00:00:00
// (proleptic Gregorian), the format every stored time of the game uses.

#include <chrono>
#include <cstdint>

namespace engine {

struct Ticks {
    static constexpr int64_t kPerSecond = 10'000'000;
    static constexpr int64_t kPerDay = kPerSecond * 86'400;
    // 1970-01-01 in ticks.
    static constexpr int64_t kUnixEpoch = 621'355'968'000'000'000;

    using TimePoint = std::chrono::time_point<std::chrono::system_clock, std::chrono::nanoseconds>;

    static int64_t FromTimePoint(TimePoint t) {
        return kUnixEpoch +
               std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count() / 100;
    }
    static TimePoint ToTimePoint(int64_t ticks) {
        return TimePoint(std::chrono::nanoseconds((ticks - kUnixEpoch) * 100));
    }
    static int64_t FromUnixSeconds(double seconds) {
        return kUnixEpoch + static_cast<int64_t>(seconds * kPerSecond);
    }
    static double ToUnixSeconds(int64_t ticks) {
        return static_cast<double>(ticks - kUnixEpoch) / kPerSecond;
    }
    static constexpr int64_t FromSeconds(double seconds) {
        return static_cast<int64_t>(seconds * kPerSecond);
    }
    static constexpr double ToSeconds(int64_t ticks) { return static_cast<double>(ticks) / kPerSecond; }
    // Ticks of a calendar date and time in UTC.
    static int64_t FromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // The current UTC time of the system clock (platform backends use it; game code asks Application).
    static int64_t SystemNow() { return FromTimePoint(std::chrono::system_clock::now()); }
};

}  // namespace engine
