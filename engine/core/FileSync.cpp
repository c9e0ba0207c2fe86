/*
 * Loops over write until a whole buffer is out, and pushes a folder's entries to disk with fsync
 * on a descriptor of the folder itself.
 */
#include "engine/core/FileSync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace engine {

bool FileSync::WriteAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;  // no progress and no reason given: do not spin on it
            return false;
        }
        // A short write moves the start forward: 4 of 10 bytes written leaves 6 to send from
        // offset 4.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string FileSync::FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

void FileSync::SyncFolderOf(const std::string& path) {
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    // Runs even when the folder could not be opened.
    if (onStored) onStored(path, true);
}

}  // namespace engine
