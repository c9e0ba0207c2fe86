/*
 * Writes each analytics event as one line of JSON. Append puts the time from IsoTime first, copies
 * the caller's fields after it and hands the finished text to AppendFile; a failed write is logged
 * and the event dropped.
 */
#include "game/services/desktop/AnalyticsLog.h"

#include <ctime>

#include <fmt/format.h>

#include "engine/core/AppendFile.h"
#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Ticks.h"

std::string AnalyticsLog::Path() {
    return engine::Application::persistentDataPath() + "/" + kFileName;
}

std::string AnalyticsLog::IsoTime(std::int64_t utcTicks) {
    // Whole seconds since 1970, fractions dropped: kUnixEpoch + 90 * kPerSecond gives 90, printed
    // as 1970-01-01T00:01:30Z.
    const std::int64_t seconds = (utcTicks - engine::Ticks::kUnixEpoch) / engine::Ticks::kPerSecond;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    if (!gmtime_r(&t, &parts)) return "1970-01-01T00:00:00Z";
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", parts.tm_year + 1900, parts.tm_mon + 1,
                       parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
}

void AnalyticsLog::Append(const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json line;
    line["time"] = IsoTime(engine::Application::utcNowTicks());
    for (const auto& [key, value] : fields.items()) line[key] = value;
    // Indent -1 keeps the object on one line, and invalid UTF-8 is replaced instead of making dump
    // throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // One write of a whole line in append mode: a kill never leaves half a line in front of the next.
    std::string error;
    if (!engine::AppendFile::Once(Path(), text, kMaxBytes, error))
        engine::Debug::LogWarning("[analytics] " + error);
}
