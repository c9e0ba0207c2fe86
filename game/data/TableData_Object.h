/*
 * Has no logic of its own: the base class reads these constants through Derived to load the object
 * records and index them by key.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/data/TData_Object.h"
#include "game/data/TableDataBase.h"

// The object table: characters and projectiles by key.
class TableData_Object : public TableDataBase<TableData_Object, TData_Object, std::int32_t> {
public:
    static inline const std::string mStrFileName = "object";
    static constexpr const char* kClassName = "TableData_Object";
    static constexpr std::int32_t TData_Object::*kKey = &TData_Object::key;
};
