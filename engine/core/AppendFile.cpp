#include "engine/core/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/FileSync.h"

namespace engine {

namespace {

std::string Reason(const std::string& what, const std::string& path, int error) {
    return what + " " + path + ": " + std::strerror(error);
}

// A descriptor for appending to path, or -1 with a reason. Non-blocking while it opens, so a pipe under
// the name (which would wait for a reader) fails or is found out by fstat, never waits.
int OpenForAppend(const std::string& path, std::size_t& size, std::string& error) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd < 0) {
        const int saved = errno;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            error = path + " is not a regular file";
        else
            error = Reason("cannot open", path, saved);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path + " is not a regular file";
        ::close(fd);
        return -1;
    }
    // A regular file: writes go on as usual from here.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    size = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    return fd;
}

}  // namespace

bool AppendFile::Open(const std::string& path, std::size_t maxBytes, std::string& error) {
    Close();
    std::size_t size = 0;
    const int fd = OpenForAppend(path, size, error);
    if (fd < 0) return false;
    fd_ = fd;
    path_ = path;
    maxBytes_ = maxBytes;
    size_ = size;
    return size_ < maxBytes_ || Rotate(error);  // full already (an earlier run's): a new one at once
}

void AppendFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool AppendFile::Rotate(std::string& error) {
    ::close(fd_);
    fd_ = -1;
    const std::string old = RotatedPath(path_);
    // Only a regular file (or nothing) is replaced by the full one.
    struct stat st {};
    if (::lstat(old.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = "cannot rotate " + path_ + ": " + old + " is not a regular file";
        return false;
    }
    if (std::rename(path_.c_str(), old.c_str()) != 0) {
        error = Reason("cannot rotate", path_, errno);
        return false;
    }
    std::size_t size = 0;
    const int fd = OpenForAppend(path_, size, error);
    if (fd < 0) return false;
    fd_ = fd;
    size_ = size;
    return true;
}

bool AppendFile::Append(std::string_view text, std::string& error) {
    if (fd_ < 0) {
        error = "no file open for appending";
        return false;
    }
    if (size_ >= maxBytes_ && !Rotate(error)) return false;
    if (!FileSync::WriteAll(fd_, text.data(), text.size())) {
        error = Reason("cannot write", path_, errno);
        return false;
    }
    size_ += text.size();
    FileSync::Appended(path_);
    return true;
}

bool AppendFile::Once(const std::string& path, std::string_view text, std::size_t maxBytes,
                      std::string& error) {
    AppendFile file;
    return file.Open(path, maxBytes, error) && file.Append(text, error);
}

}  // namespace engine
