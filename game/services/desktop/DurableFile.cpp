/*
 * Replaces files whole through a temporary sibling and a rename, and reads them whole under a size
 * limit. Write names its temporary after the target and its own process id, and
 * RemoveStaleTemporaries parses that name back to find leftovers, so the two must agree on the
 * format. Write and Read report a failure through their result and put the reason in error.
 */
#include "game/services/desktop/DurableFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/FileSync.h"

bool DurableFile::Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + temp + ": " + std::strerror(errno);
        return false;
    }
    // Synced before the rename: otherwise a crash could leave the target's name on content that
    // never reached the disk.
    const bool written = engine::FileSync::WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // Kept aside because close may overwrite errno before the message is built.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        error = "cannot write " + temp + ": " + std::strerror(written ? errno : writeErrno);
        std::remove(temp.c_str());
        return false;
    }
    // A rename replaces the target in one step only within one file system, which is why the
    // temporary sits beside it.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + ": " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    engine::FileSync::SyncFolderOf(path);
    return true;
}

void DurableFile::RemoveStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const std::string prefix = target.filename().string() + ".tmp-";
    std::error_code ec;
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        // Accepts only a decimal process id of at most nine digits: 999999999 still fits a 32-bit
        // pid, so neither stol nor the cast can overflow.
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos ||
            digits.size() > 9)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        // Signal 0 delivers nothing and only asks whether the process exists. ESRCH alone proves
        // it is gone; EPERM means it runs under another user, so its file stays.
        if (pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) fs::remove(it->path(), ec);
    }
}

bool DurableFile::WriteText(const std::string& path, const std::string& text, std::string& error) {
    return Write(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error);
}

std::optional<std::vector<std::uint8_t>> DurableFile::Read(const std::string& path, std::size_t maxBytes,
                                                           std::string& error, bool* missing) {
    if (missing) *missing = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT && missing) *missing = true;
        error = "cannot open " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    // A folder can be opened for reading too, so the type is checked here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = path + " is not a readable file";
        ::close(fd);
        return std::nullopt;
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
        ::close(fd);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read " + path + ": " + std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        // Checked again while reading, since the file may have grown after fstat. A file of
        // exactly maxBytes passes.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return std::nullopt;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}
