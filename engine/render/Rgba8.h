#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// An 8-bit colour as stored in images and written in rich-text tags (#rrggbbaa).
struct Rgba8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    friend bool operator==(const Rgba8&, const Rgba8&) = default;
    uint32_t packed() const { return (uint32_t{r} << 24) | (uint32_t{g} << 16) | (uint32_t{b} << 8) | a; }

    static uint8_t Channel(float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
    }
    static Rgba8 From(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
    Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

}  // namespace engine
