#pragma once

#include <cstdint>
#include <string>

#include "game/data/TData_Text.h"
#include "game/data/TableDataBase.h"

// The text table: every text of the game in Korean and English, by key.
class TableData_Text : public TableDataBase<TableData_Text, TData_Text, std::string> {
public:
    static inline const std::string mStrFileName = "text";
    static constexpr const char* kClassName = "TableData_Text";
    static constexpr std::string TData_Text::*kKey = &TData_Text::key;

    // The key's text in the current language (Korean texts for Korean, English for every other
    // language); the empty text for an empty key (no log) or a key no record holds (logged).
    std::string GetText(const std::string& key) const;
};
