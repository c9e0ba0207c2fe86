#pragma once

#include <cstdint>
#include <string>
#include <variant>

// Binds one XML element of a table record to the record field it fills.
template <class R>
struct TableField {
    using Target = std::variant<std::int32_t R::*, std::uint8_t R::*, float R::*, std::string R::*>;

    const char* element;
    Target target;
};
