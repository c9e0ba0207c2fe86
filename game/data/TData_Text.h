#pragma once

#include <span>
#include <string>

#include "game/data/TableField.h"

// One text in both languages.
struct TData_Text {
    std::string key;
    std::string text_kr;
    std::string text_en;

    // The XML element that fills each field.
    static std::span<const TableField<TData_Text>> Fields();
};
