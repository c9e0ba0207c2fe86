#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/Ticks.h"
#include "game/data/GUtil.h"

// The lock after a watched ad: it ends `seconds` after the stored UTC tick count of the last ad. Saved
// tick counts come from outside (the save file), so the end saturates instead of overflowing.
class Cooldown {
public:
    static std::int64_t End(std::int64_t lastTicks, std::int64_t seconds) {
        constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
        constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
        if (seconds > kMax / engine::Ticks::kPerSecond) seconds = kMax / engine::Ticks::kPerSecond;
        if (seconds < kMin / engine::Ticks::kPerSecond) seconds = kMin / engine::Ticks::kPerSecond;
        const std::int64_t span = seconds * engine::Ticks::kPerSecond;
        if (span > 0 && lastTicks > kMax - span) return kMax;
        if (span < 0 && lastTicks < kMin - span) return kMin;
        return lastTicks + span;
    }

    // The text of the time left until `end` ("mm:ss" below an hour), or "" once it has passed.
    static std::string Remaining(std::int64_t end, std::int64_t now) {
        if (end <= now) return {};
        // Both are real tick counts here; a saturated end far in the future still subtracts safely
        // from a present-day now.
        const std::int64_t left = now < 0 && end > std::numeric_limits<std::int64_t>::max() + now
                                      ? std::numeric_limits<std::int64_t>::max()
                                      : end - now;
        return GUtil::RemainTimeToString(GUtil::TimeSpan(left));
    }

    static std::int64_t Now() { return engine::Application::utcNowTicks(); }

    // A stored last-ad time later than `now` (a clock set back, a damaged record, a run whose clock
    // started at another date) is brought back to `now` and returned: the lock then runs from the
    // moment it was seen, so it never lasts longer than its own length.
    static std::int64_t NotAfter(std::int64_t& lastTicks, std::int64_t now) {
        if (lastTicks > now) lastTicks = now;
        return lastTicks;
    }
};
