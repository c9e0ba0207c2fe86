#pragma once

#include <string>

#include "engine/core/Cloneable.h"

namespace engine {
class Text;
}

// Translates the label on its element: a label authored as '#' followed by a text-table key shows
// that entry in the current language, and shows it again in the other one after a language switch
// (every replacer registers itself with Globals once). A label that does not start with '#' is left
// alone.
class LocaleReplace : public engine::Cloneable<LocaleReplace> {
public:
    std::string mOld;    // the authored text ('#' and the key), kept after the first replacement
    std::string strKey;  // the text-table key

    void Awake() override;
    // Shows the key's text in the current language (a key the table lacks shows nothing).
    void ReSet();

    engine::Text* txtLocale() const { return txtLocale_; }

    SK_METHODS(LocaleReplace, ReSet)

private:
    engine::Text* txtLocale_ = nullptr;
};
