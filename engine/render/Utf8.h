#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Minimal UTF-8 walking. Malformed bytes decode as U+FFFD one byte at a time, so a bad string still
// advances and never reads past its end.
struct Utf8 {
    // Decodes the code point at `pos` and moves `pos` past it.
    static char32_t Next(std::string_view s, size_t& pos);
    static void Append(std::string& out, char32_t cp);
    static size_t Count(std::string_view s);
};

}  // namespace engine
