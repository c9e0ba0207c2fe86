/*
 * Replaces a '#'-marked label with its text-table entry. Awake finds the label, registers the
 * widget in Globals::languages unless it is already there, and runs ReSet, which a language switch
 * can call again.
 */
#include "game/ui/LocaleReplace.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "game/data/Globals.h"
#include "game/data/TableDataMgr.h"

void LocaleReplace::Awake() {
    txtLocale_ = GetComponent<engine::Text>();
    auto& list = Globals::languages;
    // Entries of destroyed widgets would only be skipped on every switch: drop them here.
    std::erase_if(list, [](const engine::ObjectRef<engine::Behaviour>& w) { return !w; });
    if (std::none_of(list.begin(), list.end(), [this](const auto& w) { return w.get() == this; }))
        list.emplace_back(this);
    ReSet();
}

void LocaleReplace::ReSet() {
    if (!txtLocale_) return;
    const std::string source = mOld.empty() ? txtLocale_->text() : mOld;
    if (source.empty()) return;
    // Only the first pass extracts the key: "#Shop" followed by a carriage return becomes "Shop".
    // Later passes reuse it, as the label then shows translated text.
    if (strKey.empty()) {
        if (source.front() != '#') return;
        mOld = source;
        strKey = source.substr(1);
        while (!strKey.empty() && strKey.back() == '\r') strKey.pop_back();
    }
    txtLocale_->setText(TableDataMgr::_DatText.GetText(strKey));
}
