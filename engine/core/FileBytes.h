#pragma once
// Reads a whole file into memory without trusting it: only a regular file is read (a folder, a device or
// a pipe under the name is refused at once, so nothing blocks or reads forever), at most maxBytes of it,
// and every failure comes back as a status with a one-line reason instead of an exception.
//   auto r = FileBytes::Read(path, 1 << 20);
//   if (r.status == FileBytes::Status::Read) use(r.bytes); else log(r.error);

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FileBytes {
public:
    enum class Status {
        Read,      // bytes hold the whole file
        Missing,   // nothing under the name
        TooLarge,  // more than maxBytes
        Failed,    // not a regular file, or opening or reading it failed
    };
    struct Result {
        Status status = Status::Missing;
        std::vector<std::uint8_t> bytes;
        std::string error;  // empty when read; else why, naming the path
        bool ok() const { return status == Status::Read; }
    };

    static Result Read(const std::string& path, std::size_t maxBytes);
    // The same as text; text is left empty unless the file was read.
    static Status ReadText(const std::string& path, std::size_t maxBytes, std::string& text,
                           std::string& error);
};

}  // namespace engine
