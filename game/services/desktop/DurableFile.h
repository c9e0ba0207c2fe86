#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The stand-ins' files, through the engine's one reader and one writing rule:
//   Write / WriteText: engine::AtomicFile without a backup: a temporary file beside the target, synced,
//     renamed over it, the folder synced, so a kill at any moment leaves the old or the new file under the
//     name, never a torn one; a folder, pipe or device under the name is refused, never replaced.
//   Read: engine::FileBytes: only a regular file, at most maxBytes, never blocking on a pipe.
//   std::string error;
//   if (!DurableFile::WriteText(path, text, error)) log(error);   // the old file is untouched
class DurableFile {
public:
    // False with a reason in error; the old file is then untouched and no temporary file is left.
    static bool Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);
    static bool WriteText(const std::string& path, const std::string& text, std::string& error);
    // Removes the temporary files that processes killed while writing path left beside it (those of
    // processes that still run are theirs to finish).
    static void RemoveStaleTemporaries(const std::string& path);
    // The whole file; nullopt with a reason when it cannot be read (not a regular file, a read error) or
    // is larger than maxBytes. A missing file reads as nullopt with missing set.
    static std::optional<std::vector<std::uint8_t>> Read(const std::string& path, std::size_t maxBytes,
                                                         std::string& error, bool* missing = nullptr);
};
