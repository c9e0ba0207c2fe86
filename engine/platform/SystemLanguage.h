#pragma once
// Device language codes in the engine's list order: English is 10, Korean 23, Unknown 42.

#include <string_view>

namespace engine {

enum class SystemLanguage : int {
    Afrikaans = 0,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English = 10,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian = 20,
    Italian,
    Japanese,
    Korean = 23,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian = 30,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified = 40,
    ChineseTraditional,
    Unknown = 42
};

// From an ISO 639 code or a locale such as "ko", "ko_KR.UTF-8", "en-US", "zh-Hant"; Unknown otherwise.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

}  // namespace engine
