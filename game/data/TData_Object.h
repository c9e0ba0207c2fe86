#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "game/data/TableField.h"

// One character or projectile of the object table.
struct TData_Object {
    std::int32_t key = 0;
    std::string Name_TextKey;
    std::uint8_t type = 0;  // 1 projectile, 2 character
    std::uint8_t mClass = 0;
    std::uint8_t ability = 0;  // 1 shot power, 2 shot speed
    float ability_value = 0;   // the ability at level 1
    std::uint8_t max_level = 0;
    std::uint8_t enchant_cost_type = 0;  // which upgrade cost series the object follows
    std::uint8_t cost_type = 0;          // 1 gold, 2 gems, 3 ads
    std::int32_t cost_qty = 0;           // 0: owned from the start
    std::int32_t buy_delay = 0;          // seconds an ad-paid slot stays blocked after an ad
    std::string icon_resource;
    std::int32_t show_order = 0;  // 1-based place within its type
    std::int32_t badge_type = 0;  // a BadgeType value

    // The XML element that fills each field.
    static std::span<const TableField<TData_Object>> Fields();
};
