/*
 * Writes a whole file by building the new content beside the old and swapping names with renames.
 * Write runs its steps in a fixed order, and a failed step drops the temporary file and returns
 * the errno text. RemoveStaleTemporaries finds what an interrupted Write left by kTempMarker, so
 * both must build names the same way.
 */
#include "game/data/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include "engine/core/FileSync.h"

namespace {

constexpr std::string_view kTempMarker = ".tmp.";

std::string ErrnoText(std::string_view what) {
    return fmt::format("{}: {}", what, std::strerror(errno));
}

void Notify(AtomicFile::Step step) {
    if (AtomicFile::onStep) AtomicFile::onStep(step);
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    std::string tempTemplate = path + std::string(kTempMarker) + "XXXXXX";
    // mkstemp fills in the six X's in place, so it needs a writable, NUL-terminated buffer.
    std::vector<char> tempName(tempTemplate.begin(), tempTemplate.end());
    tempName.push_back('\0');
    const int fd = ::mkstemp(tempName.data());
    if (fd < 0) {
        error = ErrnoText("cannot create a temporary file next to " + path);
        return false;
    }
    const std::string tempPath(tempName.data());
    auto fail = [&](std::string reason) {
        error = std::move(reason);
        ::unlink(tempPath.c_str());
        return false;
    };

    if (!engine::FileSync::WriteAll(fd, bytes.data(), bytes.size())) {
        // The reason is taken before close, which may change errno.
        const std::string reason = ErrnoText("cannot write " + tempPath);
        ::close(fd);
        return fail(reason);
    }
    Notify(Step::TempWritten);
    // The data must be on disk before the rename; otherwise a crash could leave the real name
    // pointing at incomplete content.
    if (::fsync(fd) != 0) {
        const std::string reason = ErrnoText("cannot sync " + tempPath);
        ::close(fd);
        return fail(reason);
    }
    if (::close(fd) != 0) return fail(ErrnoText("cannot close " + tempPath));
    Notify(Step::TempSynced);

    const std::string backup = BackupPath(path);
    // On a first save there is nothing to keep, so the backup rename and its undo below are
    // skipped.
    const bool hadFile = ::access(path.c_str(), F_OK) == 0;
    if (hadFile && ::rename(path.c_str(), backup.c_str()) != 0)
        return fail(ErrnoText("cannot keep the previous file as " + backup));
    Notify(Step::BackupKept);

    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        const std::string reason = ErrnoText("cannot move " + tempPath + " to " + path);
        if (hadFile) ::rename(backup.c_str(), path.c_str());  // put the old file back under its name
        return fail(reason);
    }
    Notify(Step::Replaced);

    // The renames are durable only once the folder's entries are on disk.
    engine::FileSync::SyncFolderOf(path);
    Notify(Step::FolderSynced);
    return true;
}

// For save.dat this removes names such as save.dat.tmp.Ab12Cd but not save.dat.bak. It must not
// run during a Write to the same path, whose temporary file would match too.
void AtomicFile::RemoveStaleTemporaries(const std::string& path) {
    const std::filesystem::path target(path);
    const std::string prefix = target.filename().string() + std::string(kTempMarker);
    std::error_code ec;
    std::filesystem::directory_iterator it(engine::FileSync::FolderOf(path), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // A separate error code, so one failed removal does not end the loop.
        std::error_code removeError;
        if (name.starts_with(prefix)) std::filesystem::remove(it->path(), removeError);
    }
}
