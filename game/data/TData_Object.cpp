/*
 * Maps the XML elements of an object record to the fields they fill. The parser gets the list
 * through Fields() and searches it by element name.
 */
#include "game/data/TData_Object.h"

#include <array>

namespace {

// The size must match the rows: a spare slot would hold a null element name for the parser to
// compare.
const std::array<TableField<TData_Object>, 14> kFields{{
    {"key", &TData_Object::key},
    {"Name_TextKey", &TData_Object::Name_TextKey},
    {"type", &TData_Object::type},
    {"class", &TData_Object::mClass},
    {"ability", &TData_Object::ability},
    {"ability_value", &TData_Object::ability_value},
    {"max_level", &TData_Object::max_level},
    {"enchant_cost_type", &TData_Object::enchant_cost_type},
    {"cost_type", &TData_Object::cost_type},
    {"cost_qty", &TData_Object::cost_qty},
    {"buy_delay", &TData_Object::buy_delay},
    {"icon_resource", &TData_Object::icon_resource},
    {"show_order", &TData_Object::show_order},
    {"badge_type", &TData_Object::badge_type},
}};

}  // namespace

std::span<const TableField<TData_Object>> TData_Object::Fields() {
    return kFields;
}
