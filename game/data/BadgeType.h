#pragma once

#include <cstdint>

// Marketing badge on a collection or shop slot; stored in the tables as a plain integer.
enum class BadgeType : std::int32_t {
    NONE = 0,
    HOT = 1,
    NEW = 2,
    EVENT = 3,
};
