/*
 * Converts a UTC calendar date and time to ticks by way of the day count since 1970.
 */
#include "engine/platform/Ticks.h"

namespace engine {

int64_t Ticks::FromDate(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    sys_days d = std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) /
                 std::chrono::day(static_cast<unsigned>(day));
    // Negative before 1970; 1970-01-02 gives 1, hence kUnixEpoch + kPerDay at midnight.
    const int64_t days = d.time_since_epoch().count();
    return kUnixEpoch + days * kPerDay + (int64_t{hour} * 3600 + int64_t{minute} * 60 + second) * kPerSecond;
}

}  // namespace engine
