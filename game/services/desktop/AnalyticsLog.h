#pragma once

#include <nlohmann/json.hpp>

// "<data dir>/analytics.jsonl": the desktop's analytics and social reports, one JSON object a line,
// each with its UTC "time" and its "event". Called on the frame loop's thread.
class AnalyticsLog {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // Adds "time" (ISO 8601, UTC, from the platform's clock) in front of the line's own fields.
    static void Append(const nlohmann::ordered_json& fields);
    static std::string Path();
    static std::string IsoTime(std::int64_t utcTicks);
};
