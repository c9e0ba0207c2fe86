/*
 * Pairs each XML element of an upgrade row with its field. The field's type selects how the text
 * is parsed, so level takes 0 to 255 and ability_stack a decimal number.
 */
#include "game/data/TData_Object_Enchant.h"

#include <array>

namespace {

const std::array<TableField<TData_Object_Enchant>, 7> kFields{{
    {"enchant_cost_type", &TData_Object_Enchant::enchant_cost_type},
    {"level", &TData_Object_Enchant::level},
    {"object_type", &TData_Object_Enchant::object_type},
    {"ability_value", &TData_Object_Enchant::ability_value},
    {"ability_stack", &TData_Object_Enchant::ability_stack},
    {"cost_type", &TData_Object_Enchant::cost_type},
    {"cost_qty", &TData_Object_Enchant::cost_qty},
}};

}  // namespace

std::span<const TableField<TData_Object_Enchant>> TData_Object_Enchant::Fields() {
    return kFields;
}
