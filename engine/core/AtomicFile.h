#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace engine {

// Replaces a file so that a crash, a kill or a full disk at any moment leaves the old or the new content
// under its name, never a torn one, and the previous content as "<path>.bak":
//   1. write a unique temporary file in the same folder and fsync it;
//   2. keep the current file as the backup: a hard link (a copy where links are not supported) made
//      under a temporary name and renamed over "<path>.bak", so the path itself is never missing;
//   3. rename the temporary file over the path; fsync the folder.
// The save file and the preference file both go through it.
class AtomicFile {
public:
    enum class Step { TempWritten, TempSynced, BackupKept, Replaced, FolderSynced };
    // The operations that can fail, for tests that make one fail on purpose.
    enum class Op { CreateTemp, WriteTemp, SyncTemp, LinkBackup, KeepBackup, Replace };

    // Returns false with a reason in error when the new content could not be put in place; the old
    // file is then still there under its name (and any temporary file is removed).
    static bool Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);
    static bool Write(const std::string& path, std::string_view text, std::string& error);

    static std::string BackupPath(const std::string& path) { return path + ".bak"; }

    // Removes temporary files that a process killed mid-write left next to path.
    static void RemoveStaleTemporaries(const std::string& path);

    // Called after each step of Write; lets crash tests end the process exactly between two steps.
    static inline std::function<void(Step)> onStep;
    // When set and returning an errno value for an operation, that operation fails with it (a full disk,
    // a read-only folder) without touching the disk.
    static inline std::function<int(Op)> injectError;
};

}  // namespace engine
