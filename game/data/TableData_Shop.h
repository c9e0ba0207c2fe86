/*
 * Gives the base class the resource name, log name and key field it needs to load and look up shop
 * entries.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/data/TData_Shop.h"
#include "game/data/TableDataBase.h"

// The shop table: entries by key.
class TableData_Shop : public TableDataBase<TableData_Shop, TData_Shop, std::int32_t> {
public:
    static inline const std::string mStrFileName = "shop";
    static constexpr const char* kClassName = "TableData_Shop";
    static constexpr std::int32_t TData_Shop::*kKey = &TData_Shop::key;
};
