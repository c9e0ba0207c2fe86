#pragma once

#include <nlohmann/json.hpp>

// "<data dir>/analytics.jsonl": the desktop's analytics and social reports, one JSON object a line,
// each with its UTC "time" and its "event". Called on the frame loop's thread. Kept like the log: once
// the file holds kMaxBytes, it becomes "analytics.jsonl.1" (replacing the one before) and a new one
// begins (engine::AppendFile); a pipe or device under the name is refused, never waited on.
class AnalyticsLog {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr std::size_t kMaxBytes = 1 << 20;

    // Adds "time" (ISO 8601, UTC, from the platform's clock) in front of the line's own fields.
    static void Append(const nlohmann::ordered_json& fields);
    static std::string Path();
    static std::string IsoTime(std::int64_t utcTicks);
};
