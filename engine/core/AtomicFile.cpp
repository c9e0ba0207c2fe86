#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/FileSync.h"

namespace engine {

namespace {

constexpr std::string_view kTempMarker = ".tmp.";
// What the stand-ins' writer of earlier versions put between the name and its process id.
constexpr std::string_view kOldTempMarker = ".tmp-";

// "<path>.tmp.<pid>.": this process's temporary files beside path begin so.
std::string TempPrefix(const std::string& path) {
    return path + std::string(kTempMarker) + std::to_string(::getpid()) + ".";
}

// The process id a temporary file's name carries after its marker, or 0 when it carries none.
pid_t TempOwner(std::string_view rest) {
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
    if (digits == 0 || digits > 9 || (digits < rest.size() && rest[digits] != '.')) return 0;
    return static_cast<pid_t>(std::stol(std::string(rest.substr(0, digits))));
}

// True while another process that may still be writing its temporary file runs.
bool OtherProcessRuns(pid_t pid) {
    if (pid <= 0 || pid == ::getpid()) return false;
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

std::string ErrnoText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

void Notify(AtomicFile::Step step) {
    if (AtomicFile::onStep) AtomicFile::onStep(step);
}

// True when a test asked this operation to fail; errno then says how.
bool Injected(AtomicFile::Op op) {
    if (!AtomicFile::injectError) return false;
    const int error = AtomicFile::injectError(op);
    if (error == 0) return false;
    errno = error;
    return true;
}

// Copies from into a new file to (which must not exist) and syncs it; for folders without hard links.
bool CopyInto(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (in < 0) return false;
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        errno = EINVAL;
        return false;
    }
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        const int saved = errno;
        ::close(in);
        errno = saved;
        return false;
    }
    std::vector<char> buffer(64 * 1024);
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        if (!FileSync::WriteAll(out, buffer.data(), static_cast<std::size_t>(n))) {
            ok = false;
            break;
        }
    }
    const int saved = errno;
    if (ok && ::fsync(out) != 0) ok = false;
    ::close(in);
    if (::close(out) != 0) ok = false;
    if (!ok) {
        ::unlink(to.c_str());
        errno = saved ? saved : EIO;
    }
    return ok;
}

// Makes the backup a second name of the current file, so the path never goes missing.
bool KeepBackup(const std::string& path, const std::string& backup, std::string& error) {
    const std::string staging = TempPrefix(path) + "bak";
    ::unlink(staging.c_str());  // left by a process killed here
    const bool linked = !Injected(AtomicFile::Op::LinkBackup) && ::link(path.c_str(), staging.c_str()) == 0;
    if (!linked && !CopyInto(path, staging)) {
        error = ErrnoText("cannot keep the previous file as " + backup);
        return false;
    }
    if (Injected(AtomicFile::Op::KeepBackup) || ::rename(staging.c_str(), backup.c_str()) != 0) {
        error = ErrnoText("cannot keep the previous file as " + backup);
        ::unlink(staging.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view text, std::string& error, Backup backup) {
    return Write(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error, backup);
}

bool AtomicFile::Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error,
                       Backup backup) {
    // Only a regular file is replaced: a folder, a pipe or a device under the name stays as it is.
    struct stat target {};
    const bool exists = ::stat(path.c_str(), &target) == 0;
    if (exists && !S_ISREG(target.st_mode)) {
        error = path + " is not a regular file";
        return false;
    }
    std::string tempTemplate = TempPrefix(path) + "XXXXXX";
    std::vector<char> tempName(tempTemplate.begin(), tempTemplate.end());
    tempName.push_back('\0');
    const int fd = Injected(Op::CreateTemp) ? -1 : ::mkstemp(tempName.data());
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

    if (Injected(Op::WriteTemp) || !FileSync::WriteAll(fd, bytes.data(), bytes.size())) {
        const std::string reason = ErrnoText("cannot write " + tempPath);
        ::close(fd);
        return fail(reason);
    }
    Notify(Step::TempWritten);
    if (Injected(Op::SyncTemp) || ::fsync(fd) != 0) {
        const std::string reason = ErrnoText("cannot sync " + tempPath);
        ::close(fd);
        return fail(reason);
    }
    if (::close(fd) != 0) return fail(ErrnoText("cannot close " + tempPath));
    Notify(Step::TempSynced);

    if (backup == Backup::Keep && exists) {
        std::string reason;
        if (!KeepBackup(path, BackupPath(path), reason)) return fail(reason);
    }
    Notify(Step::BackupKept);

    // The old content stays under both names until this rename puts the new one in its place; if it
    // fails, the path and the backup both still hold the old content.
    if (Injected(Op::Replace) || ::rename(tempPath.c_str(), path.c_str()) != 0)
        return fail(ErrnoText("cannot move " + tempPath + " to " + path));
    Notify(Step::Replaced);

    // The renames are durable only once the folder's entries are on disk.
    FileSync::SyncFolderOf(path);
    Notify(Step::FolderSynced);
    return true;
}

void AtomicFile::RemoveStaleTemporaries(const std::string& path) {
    const std::filesystem::path target(path);
    const std::string file = target.filename().string();
    std::error_code ec;
    std::filesystem::directory_iterator it(FileSync::FolderOf(path), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        for (const std::string_view marker : {kTempMarker, kOldTempMarker}) {
            const std::string prefix = file + std::string(marker);
            if (!name.starts_with(prefix)) continue;
            if (OtherProcessRuns(TempOwner(std::string_view(name).substr(prefix.size())))) break;
            std::error_code removeError;
            std::filesystem::remove(it->path(), removeError);
            break;
        }
    }
}

}  // namespace engine
