/*
 * Maps the XML element names of a shop entry to the TData_Shop members they fill, and hands that
 * list out through Fields.
 */
#include "game/data/TData_Shop.h"

#include <array>

namespace {

// The array size must follow the number of rows. Element and member names match except for
// "cost_qty_google", which fills cost_qty.
const std::array<TableField<TData_Shop>, 16> kFields{{
    {"key", &TData_Shop::key},
    {"Name_TextKey", &TData_Shop::Name_TextKey},
    {"type", &TData_Shop::type},
    {"category", &TData_Shop::category},
    {"cost_type", &TData_Shop::cost_type},
    {"cost_qty_google", &TData_Shop::cost_qty},
    {"reward_no", &TData_Shop::reward_no},
    {"reward_qty", &TData_Shop::reward_qty},
    {"buy_limit", &TData_Shop::buy_limit},
    {"buy_delay", &TData_Shop::buy_delay},
    {"icon_resource", &TData_Shop::icon_resource},
    {"Desc_TextKey", &TData_Shop::Desc_TextKey},
    {"badge_type", &TData_Shop::badge_type},
    {"bonus_type", &TData_Shop::bonus_type},
    {"bonus_qty", &TData_Shop::bonus_qty},
    {"product_id", &TData_Shop::product_id},
}};

}  // namespace

std::span<const TableField<TData_Shop>> TData_Shop::Fields() {
    return kFields;
}
