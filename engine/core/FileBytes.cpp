/*
 * Both public readers share one template, which opens the path, checks the type and size of what
 * it opened, then reads to end of file while buffering at most one byte beyond the limit. That
 * extra byte is how a file that grew too large is told from one that fits exactly. Any status
 * other than Read leaves the container empty.
 */
#include "engine/core/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string Reason(const std::string& what, const std::string& path, int error) {
    return what + " " + path + ": " + std::strerror(error);
}

// Appends the file's bytes to out; the container is std::string or std::vector<std::uint8_t>.
template <class Container>
FileBytes::Status ReadInto(const std::string& path, std::size_t maxBytes, Container& out,
                           std::string& error) {
    out.clear();
    // Non-blocking, so a pipe under the name cannot hold the open; it is refused below anyway.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return FileBytes::Status::Missing;
        error = Reason("cannot open", path, errno);
        return FileBytes::Status::Failed;
    }
    struct stat st {};
    // Inspects the open descriptor rather than the path, so the checks hold for the very file
    // being read even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        // The reason is built before close, which may overwrite errno.
        error = Reason("cannot inspect", path, errno);
        ::close(fd);
        return FileBytes::Status::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? Reason("cannot read", path, EISDIR) : path + " is not a regular file";
        ::close(fd);
        return FileBytes::Status::Failed;
    }
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
        ::close(fd);
        return FileBytes::Status::TooLarge;
    }
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    for (;;) {
        // With maxBytes 10 and a 10-byte file, the full buffer grows to 11 and the next read
        // returns 0, so the file fits. Had it grown, the 11th byte would arrive, done would be 11
        // and the result TooLarge.
        if (done == out.size()) {
            // The file may have grown since fstat: look for more, within the limit.
            if (out.size() >= maxBytes + 1) break;
            out.resize(std::min<std::size_t>(maxBytes + 1, out.size() + 4096));
        }
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Reason("cannot read", path, errno);
            ::close(fd);
            out.clear();
            return FileBytes::Status::Failed;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Cuts off the tail that was reserved but never filled, also when the file shrank after fstat.
    out.resize(done);
    if (done > maxBytes) {
        out.clear();
        error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
        return FileBytes::Status::TooLarge;
    }
    return FileBytes::Status::Read;
}

}  // namespace

FileBytes::Result FileBytes::Read(const std::string& path, std::size_t maxBytes) {
    Result r;
    r.status = ReadInto(path, maxBytes, r.bytes, r.error);
    return r;
}

FileBytes::Status FileBytes::ReadText(const std::string& path, std::size_t maxBytes, std::string& text,
                                      std::string& error) {
    return ReadInto(path, maxBytes, text, error);
}

}  // namespace engine
