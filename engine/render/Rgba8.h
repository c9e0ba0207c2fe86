#pragma once

#include <cstdint>

namespace engine {

// An 8-bit colour as stored in images and written in rich-text tags (#rrggbbaa).
struct Rgba8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    friend bool operator==(const Rgba8&, const Rgba8&) = default;
    uint32_t packed() const { return (uint32_t{r} << 24) | (uint32_t{g} << 16) | (uint32_t{b} << 8) | a; }
};

}  // namespace engine
