#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Whole-file reads and crash-safe replacement for the stand-ins' files: the new content goes to a
// temporary file beside the target, is synced, renamed over the target and the folder is synced, so a
// kill at any moment leaves the old or the new file under the name, never a torn one.
class DurableFile {
public:
    // False with a reason in error; the old file is then untouched and no temporary file is left.
    static bool Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);
    static bool WriteText(const std::string& path, const std::string& text, std::string& error);
    // Removes the temporary files that processes killed while writing path left beside it (those of
    // processes that still run are theirs to finish).
    static void RemoveStaleTemporaries(const std::string& path);
    // The whole file; nullopt with a reason when it cannot be read or is larger than maxBytes. A missing
    // file reads as nullopt with missing set.
    static std::optional<std::vector<std::uint8_t>> Read(const std::string& path, std::size_t maxBytes,
                                                         std::string& error, bool* missing = nullptr);
};
