/*
 * Sends each log line to stderr, to a buffered log file and to registered sinks, all through one
 * shared state guarded by a mutex. File lines collect in memory and are written on an error, a
 * full buffer, an explicit flush, a change of file or the state's destruction at exit. A log
 * capture is itself a sink that stores what it receives, and a quiet one also holds back stderr.
 */
#include "engine/core/Debug.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/AppendFile.h"

namespace engine {

namespace {
// Lines wait here for the next flush; a burst larger than this goes out at once.
constexpr std::size_t kBufferedBytes = 64 * 1024;

struct LogState {
    std::recursive_mutex mutex;  // a sink may log again
    std::vector<std::pair<int, Debug::Sink>> sinks;
    int nextSink = 1;
    // The full log becomes "<log>.1" (replacing the one before) and a new one begins, so the log never
    // takes more than twice the limit (AppendFile).
    AppendFile file;
    // empty whenever no file is open, also after a failed append
    std::string filePath;
    std::string pending;  // lines not yet written to the file
    bool toStderr = true;
    // A count, not a flag: with two quiet captures alive, stderr returns only when both have
    // ended.
    int quietCaptures = 0;
    ~LogState() { FlushFile(); }

    void FlushFile() {
        if (pending.empty() || !file.isOpen()) return;
        std::string error;
        if (!file.Append(pending, error)) {
            // Printed directly, because Debug::Write could queue this warning for the file that
            // just failed, which may still count as open.
            if (toStderr)
                std::fprintf(stderr, "[Warning] [Debug] the log file stops here: %s\n", error.c_str());
            file.Close();
            filePath.clear();
        }
        // Cleared after a failure too: lines that could not be written are dropped, not kept for a
        // later file.
        pending.clear();
    }
};
LogState& state() {
    static LogState s;
    return s;
}
const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "[Warning] ";
        case LogLevel::Error:
            return "[Error] ";
        default:
            return "[Info] ";
    }
}
}  // namespace

void Debug::Write(LogLevel level, std::string_view message) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    const int len = static_cast<int>(message.size());
    if (s.toStderr && s.quietCaptures == 0)
        std::fprintf(stderr, "%s%.*s\n", prefix(level), len, message.data());
    if (s.file.isOpen()) {
        // An Info message "abc" adds 7 + 3 + 1 = 11 bytes, so the 5958th such line (65538 bytes)
        // passes kBufferedBytes.
        s.pending.append(prefix(level)).append(message).push_back('\n');
        // An error goes out at once; so does the line that fills the file, so that it rotates there.
        if (level == LogLevel::Error || s.pending.size() >= kBufferedBytes ||
            s.file.size() + s.pending.size() >= static_cast<std::size_t>(Debug::kMaxLogBytes))
            s.FlushFile();
    }
    for (auto& [id, sink] : s.sinks) sink(level, message);
}

void Debug::Flush() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.FlushFile();
}

int Debug::AddSink(Sink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    int id = s.nextSink++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Debug::RemoveSink(int id) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

void Debug::SetLogFile(const std::string& path) {
    LogState& s = state();
    std::unique_lock lock(s.mutex);
    // Must precede the close: the pending lines belong to the old file and would otherwise land in
    // the next one.
    s.FlushFile();
    s.file.Close();
    s.filePath.clear();
    if (path.empty()) return;
    std::string error;
    if (s.file.Open(path, static_cast<std::size_t>(kMaxLogBytes), error)) {
        s.filePath = path;
        return;
    }
    lock.unlock();
    LogWarning("[Debug] Cannot open the log file: " + error);
}

const std::string& Debug::logFile() {
    return state().filePath;
}

void Debug::SetStderrEnabled(bool enabled) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

LogCapture::LogCapture(bool quiet) : quiet_(quiet) {
    sink_ = Debug::AddSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back(Line{level, std::string(text)});
    });
    if (quiet_) {
        std::lock_guard lock(state().mutex);
        ++state().quietCaptures;
    }
}

LogCapture::~LogCapture() {
    // Once this returns, no other thread is still inside the sink, since Write holds the same
    // mutex while calling it.
    Debug::RemoveSink(sink_);
    if (quiet_) {
        std::lock_guard lock(state().mutex);
        --state().quietCaptures;
    }
}

std::vector<LogCapture::Line> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

// Counts lines, not occurrences: "ab ab" counts once for "ab". An empty fragment matches every
// line.
int LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

int LogCapture::CountLevel(LogLevel level) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& l : lines_)
        if (l.level == level) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
