/*
 * Binds a text record's key and its two language columns to their XML elements.
 */
#include "game/data/TData_Text.h"

#include <array>

namespace {

const std::array<TableField<TData_Text>, 3> kFields{{
    {"key", &TData_Text::key},
    {"text_kr", &TData_Text::text_kr},
    {"text_en", &TData_Text::text_en},
}};

}  // namespace

std::span<const TableField<TData_Text>> TData_Text::Fields() {
    return kFields;
}
