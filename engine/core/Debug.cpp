/*
 * Sends each log line to stderr, the log file and the sinks under one process-wide lock, so lines
 * from different threads do not interleave. Write counts the bytes it adds to the file and rotates
 * it at the limit; SetLogFile starts that count from the size already on disk. LogCapture builds
 * on this by registering a sink that stores lines behind a mutex of its own.
 */
#include "engine/core/Debug.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
struct LogState {
    std::recursive_mutex mutex;  // a sink may log again
    std::vector<std::pair<int, Debug::Sink>> sinks;
    int nextSink = 1;
    std::FILE* file = nullptr;
    std::string filePath;
    long fileBytes = 0;  // the log file's size, for rotation
    bool toStderr = true;
    // A count rather than a flag, so stderr stays silent until the last of several overlapping
    // quiet captures ends.
    int quietCaptures = 0;
};
LogState& state() {
    static LogState s;
    return s;
}
// The full log becomes "<log>.1" (replacing the one before) and a new one begins, so the log never
// takes more than twice the limit.
void RotateLogFile(LogState& s) {
    std::fclose(s.file);
    const std::string old = s.filePath + ".1";
    std::rename(s.filePath.c_str(), old.c_str());
    s.file = std::fopen(s.filePath.c_str(), "a");
    s.fileBytes = 0;
    // Without a file, Write skips the file output and logFile() reads as empty, while stderr and
    // the sinks carry on.
    if (!s.file) s.filePath.clear();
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
    // A string_view need not end in a null, so the length is passed as the precision of %.*s.
    const int len = static_cast<int>(message.size());
    if (s.toStderr && s.quietCaptures == 0)
        std::fprintf(stderr, "%s%.*s\n", prefix(level), len, message.data());
    if (s.file) {
        const int written = std::fprintf(s.file, "%s%.*s\n", prefix(level), len, message.data());
        if (level == LogLevel::Error) std::fflush(s.file);
        // fprintf returns a negative value on failure, which must not shrink the count.
        if (written > 0) s.fileBytes += written;
        // Checked after the write, so a line is never split between two files, though the last one
        // may push the file past the limit.
        if (s.fileBytes >= Debug::kMaxLogBytes) RotateLogFile(s);
    }
    // Sinks run with the log's lock held: other threads that log wait until they return.
    for (auto& [id, sink] : s.sinks) sink(level, message);
}

void Debug::Flush() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fflush(s.file);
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
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.filePath.clear();
    if (path.empty()) return;
    s.file = std::fopen(path.c_str(), "a");
    if (s.file) {
        s.filePath = path;
        // The position of a file opened for appending is not reliably its end before the first
        // write, so it is moved there for ftell to give the size.
        std::fseek(s.file, 0, SEEK_END);
        // A failed ftell gives -1, which is counted as an empty file.
        s.fileBytes = std::max(0L, std::ftell(s.file));
        if (s.fileBytes >= kMaxLogBytes) RotateLogFile(s);
        return;
    }
    // Write takes the lock itself. The file is already null here, so the warning reaches only
    // stderr and the sinks.
    lock.unlock();
    LogWarning("[Debug] Cannot open the log file " + path);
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
    // The sink goes before the members it writes to. RemoveSink waits for the log's lock, so no
    // other thread is still inside the callback once it returns.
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

// Counts lines, not occurrences: a line holding the fragment twice adds 1.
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
