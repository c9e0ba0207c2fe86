#pragma once

#include <cstdint>
#include <span>

#include "game/data/TableField.h"

// One upgrade level of one cost series and object type.
struct TData_Object_Enchant {
    std::uint8_t enchant_cost_type = 0;
    std::uint8_t level = 0;
    std::uint8_t object_type = 0;
    float ability_value = 0;
    float ability_stack = 0;     // total change of the ability at this level against level 1
    std::uint8_t cost_type = 0;  // currency of the step up to this level: 1 gold, 2 gems, 3 ads
    std::int32_t cost_qty = 0;

    // The XML element that fills each field.
    static std::span<const TableField<TData_Object_Enchant>> Fields();
};
