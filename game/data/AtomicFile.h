#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

// Replaces a file so that a crash, a kill or a full disk at any moment leaves either the old or the new
// content under its name, never a torn one: write a unique temporary file in the same folder, fsync it,
// keep the previous file as "<path>.bak", rename the temporary file over the path, fsync the folder.
// Between the two renames the path is briefly missing; readers then take the backup (UserData does).
class AtomicFile {
public:
    enum class Step { TempWritten, TempSynced, BackupKept, Replaced, FolderSynced };

    // Returns false with a reason in error when the new content could not be put in place; the old
    // file is then still there under its name (and any temporary file is removed).
    static bool Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);

    static std::string BackupPath(const std::string& path) { return path + ".bak"; }

    // Removes temporary files that a process killed mid-write left next to path.
    static void RemoveStaleTemporaries(const std::string& path);

    // Called after each step of Write; lets crash tests end the process exactly between two steps.
    static inline std::function<void(Step)> onStep;
};
