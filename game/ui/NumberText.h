#pragma once

#include <cstdint>
#include <string>

// How the screens write numbers.
class NumberText {
public:
    // "{0:#,0}": thousands grouped with commas, no decimals ("1,200", "-3,500").
    static std::string Grouped(std::int64_t value);
};
