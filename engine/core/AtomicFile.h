#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The one way the game replaces a file of its data folder (the save file, the preferences, the
// stand-ins' cloud files, a screenshot): a crash, a kill or a full disk at any moment leaves the old or
// the new content under its name, never a torn one.
//   1. write a temporary file "<path>.tmp.<pid>.XXXXXX" in the same folder and fsync it;
//   2. with Backup::Keep, keep the current file as "<path>.bak": a hard link (a copy where links are not
//      supported) made under a temporary name and renamed over the backup, so the path is never missing;
//   3. rename the temporary file over the path; fsync the folder.
// Only a regular file (or nothing) is ever replaced: a folder, a pipe or a device under the name is
// refused at once, without opening it, so nothing blocks and no device node is replaced.
//   std::string error;
//   if (!AtomicFile::Write(path, bytes, error)) log(error);            // the old file is untouched
//   AtomicFile::Write(path, text, error, AtomicFile::Backup::None);    // no "<path>.bak"
// Files that grow line by line (the log, the analytics lines) are appended by AppendFile instead.
class AtomicFile {
public:
    enum class Backup { Keep, None };
    enum class Step { TempWritten, TempSynced, BackupKept, Replaced, FolderSynced };
    // The operations that can fail, for tests that make one fail on purpose.
    enum class Op { CreateTemp, WriteTemp, SyncTemp, LinkBackup, KeepBackup, Replace };

    // Returns false with a reason in error when the new content could not be put in place; the old
    // file is then still there under its name (and any temporary file is removed).
    static bool Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error,
                      Backup backup = Backup::Keep);
    static bool Write(const std::string& path, std::string_view text, std::string& error,
                      Backup backup = Backup::Keep);

    static std::string BackupPath(const std::string& path) { return path + ".bak"; }

    // Removes the temporary files that processes killed mid-write left next to path (those of another
    // process still running are its own to finish).
    static void RemoveStaleTemporaries(const std::string& path);

    // Called after each step of Write; lets crash tests end the process exactly between two steps.
    static inline std::function<void(Step)> onStep;
    // When set and returning an errno value for an operation, that operation fails with it (a full disk,
    // a read-only folder) without touching the disk.
    static inline std::function<int(Op)> injectError;
};

}  // namespace engine
