#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "game/data/TableField.h"

// One shop entry.
struct TData_Shop {
    std::int32_t key = 0;
    std::string Name_TextKey;
    std::uint8_t type = 0;
    std::uint8_t category = 0;   // 3 gems, 4 coins, 5 other goods
    std::uint8_t cost_type = 0;  // 0 no in-game cost, 1 gold, 2 gems, 3 an ad
    std::int32_t cost_qty = 0;   // element "cost_qty_google"
    std::uint8_t reward_no = 0;  // 1 gold, 2 gems, 4 the no-ads flag
    std::int32_t reward_qty = 0;
    std::uint8_t buy_limit = 0;
    std::int32_t buy_delay = 0;  // seconds between two rewarded shop ads
    std::string icon_resource;
    std::string Desc_TextKey;
    std::int32_t badge_type = 0;
    std::uint8_t bonus_type = 0;  // 1 shows a bonus mark with bonus_qty
    std::int32_t bonus_qty = 0;
    std::string product_id;  // the store's product that sells an entry without an in-game cost, or empty

    // The XML element that fills each field.
    static std::span<const TableField<TData_Shop>> Fields();
};
