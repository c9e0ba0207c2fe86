/*
 * Turns each report into one line of JSON stamped with the current UTC time and appends it to a
 * log in the persistent data folder, opening and closing the file for each report; a failure to
 * open or write only logs a warning.
 */
#include "game/services/desktop/AnalyticsLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/FileSync.h"
#include "engine/platform/Application.h"
#include "engine/platform/Ticks.h"

std::string AnalyticsLog::Path() {
    return engine::Application::persistentDataPath() + "/" + kFileName;
}

// The integer division cuts off fractions of a second. tm_year counts from 1900 and tm_mon from 0,
// so the values 124 and 0 print as 2024-01.
std::string AnalyticsLog::IsoTime(std::int64_t utcTicks) {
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
    // Invalid UTF-8 is replaced instead of making dump throw, and line breaks inside strings are
    // escaped, so a record stays on one line.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const std::string path = Path();
    // One write of a whole line in append mode: a kill never leaves half a line in front of the next.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::Debug::LogWarning(fmt::format("[analytics] cannot open {}: {}", path, std::strerror(errno)));
        return;
    }
    if (!engine::FileSync::WriteAll(fd, text.data(), text.size()))
        engine::Debug::LogWarning(fmt::format("[analytics] cannot write {}: {}", path, std::strerror(errno)));
    ::close(fd);
}
