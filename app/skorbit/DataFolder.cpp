/*
 * Tries a folder out by making it if needed, writing a small probe file through AtomicFile and
 * deleting it again, with the reason left in `why` when a step fails.
 */
#include "DataFolder.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "engine/core/AtomicFile.h"

namespace fs = std::filesystem;

bool DataFolder::Usable(const std::string& folder, std::string& why) {
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    if (fs::exists(status) && !fs::is_directory(status)) {
        why = "it is not a folder";
        return false;
    }
    // create_directories also returns false when the folder turns out to exist already, so only
    // false together with an error code is a failure.
    if (!fs::exists(status) && !fs::create_directories(folder, ec) && ec) {
        why = "it cannot be made: " + ec.message();
        return false;
    }
    // A real write of a small file, as every save makes one.
    const std::string probe = folder + "/.skorbit-write-check";
    engine::AtomicFile::RemoveStaleTemporaries(probe);
    if (!engine::AtomicFile::Write(probe, std::string_view("skorbit\n"), why,
                                   engine::AtomicFile::Backup::None))
        return false;
    ::unlink(probe.c_str());
    return true;
}
