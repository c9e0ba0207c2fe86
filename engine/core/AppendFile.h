#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// A file that grows by appending (the log, the analytics lines), opened the one safe way: only a
// regular file (or a new one) is opened, without blocking, so a pipe, a device or a folder under the name
// is refused at once instead of holding the game. Every Append is one write call in append mode, so a
// kill never leaves half a text in front of the next. Once the file holds maxBytes or more (when it is
// opened, or before the next Append), it is renamed to "<path>.1" (replacing the one before) and a new
// one begins, so the pair never takes much more than twice the limit.
//   AppendFile log;
//   if (!log.Open(path, 1 << 20, error)) report(error);
//   log.Append("a line\n", error);
// AppendFile::Once(path, text, limit, error) opens, appends and closes.
class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile() { Close(); }
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // False with a reason in error; the file is then closed.
    bool Open(const std::string& path, std::size_t maxBytes, std::string& error);
    // Writes all of text (rotating first when the file is full). False with a reason in error; a file
    // that could not be rotated is closed, so it never grows beyond its limit.
    bool Append(std::string_view text, std::string& error);
    void Close();

    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    std::size_t size() const { return size_; }

    static bool Once(const std::string& path, std::string_view text, std::size_t maxBytes,
                     std::string& error);
    static std::string RotatedPath(const std::string& path) { return path + ".1"; }

private:
    bool Rotate(std::string& error);

    int fd_ = -1;
    std::string path_;
    std::size_t maxBytes_ = 0;
    std::size_t size_ = 0;
};

}  // namespace engine
