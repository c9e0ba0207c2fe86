#include "engine/platform/Ticks.h"

namespace engine {

int64_t Ticks::FromDate(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    sys_days d = std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) /
                 std::chrono::day(static_cast<unsigned>(day));
    auto t = time_point_cast<nanoseconds>(d) + hours(hour) + minutes(minute) + seconds(second);
    return FromTimePoint(t);
}

}  // namespace engine
