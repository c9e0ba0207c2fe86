#pragma once
// Files for the fuzz targets whose loaders read from disk: a scratch folder of the process's own and a
// way to put the input under a name.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fuzzfiles {

// Made once, named after `name` and the process, in memory where there is a tmpfs (the loaders sync
// every file they write, which on a disk is most of the time), and removed when the process ends.
inline const std::string& ScratchFolder(const std::string& name) {
    static const std::string root = [&name] {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string folder = (base / ("skorbit-fuzz-" + name + "-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(folder);
        return folder;
    }();
    static const bool removedAtExit = std::atexit([] {
                                          std::error_code ec;
                                          std::filesystem::remove_all(root, ec);
                                      }) == 0;
    (void)removedAtExit;
    return root;
}

inline void Put(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzzfiles
