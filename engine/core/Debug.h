#pragma once
// The engine's log: each line goes to stderr, to the log file (the Engine opens "skorbit.log" in the data
// folder) and to any registered sinks. Safe to call from any thread. The log file is an AppendFile: only a
// regular file is opened (a pipe or a device under the name is refused, never waited on), and it is
// rotated at kMaxLogBytes: the full file becomes "<log>.1", replacing the older one.
//   LogCapture capture;            // in a test: records every line while it lives
//   ...; EXPECT_TRUE(capture.Contains("Not Found Key"));

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Debug {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Log(std::string_view message) { Write(LogLevel::Info, message); }
    static void LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void LogError(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);
    // Lines reach the log file's buffer at once and the disk at an error, at Flush and when the file
    // closes: the engine flushes at the end of every frame, so a burst of lines (a record dump) costs
    // one write, and a crash loses at most the current frame's lines.
    static void Flush();

    static constexpr long kMaxLogBytes = 1 << 20;

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Appends to this file from now on (an empty path closes it). Logs a line when it cannot be opened
    // (the lines still reach stderr and the sinks).
    static void SetLogFile(const std::string& path);
    static const std::string& logFile();
    static void SetStderrEnabled(bool enabled);
};

class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    // quiet: keep stderr silent while capturing.
    explicit LogCapture(bool quiet = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines() const;
    bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }
    int Count(std::string_view fragment) const;
    int CountLevel(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int sink_ = 0;
    bool quiet_;
};

}  // namespace engine
