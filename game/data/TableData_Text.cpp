/*
 * Finds a text through the base class index and picks one of its two language columns.
 */
#include "game/data/TableData_Text.h"

#include "game/data/Globals.h"

std::string TableData_Text::GetText(const std::string& key) const {
    if (key.empty()) return {};
    const TData_Text* text = GetData(key);
    if (!text) return {};
    return Globals::s_CurLanguage == engine::SystemLanguage::Korean ? text->text_kr : text->text_en;
}
