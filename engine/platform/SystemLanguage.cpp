/*
 * Turns a locale string into a SystemLanguage by its leading letters, whatever their case. Chinese
 * is settled first, because it also depends on the script or region after the language code; the
 * other languages need an exact match of the code.
 */
#include "engine/platform/SystemLanguage.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine {

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    std::string code;
    // Stops at the first character that is not a letter: "ko_KR.UTF-8" leaves "ko". Empty input
    // leaves an empty code, which matches nothing and ends as Unknown.
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    using L = SystemLanguage;
    // The whole string is searched in lower case, so "zh-Hant" and "zh_TW" give Traditional, while
    // a bare "zh" gives Simplified.
    if (code == "zh") {
        std::string rest(locale);
        for (char& c : rest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (rest.find("hant") != std::string::npos || rest.find("tw") != std::string::npos ||
            rest.find("hk") != std::string::npos)
            return L::ChineseTraditional;
        return L::ChineseSimplified;
    }
    // Several codes may share a language, as "iw" and "he" do. The array size must equal the
    // number of entries: a larger one would leave null codes for the loop to compare.
    static const std::array<std::pair<const char*, L>, 41> table{{
        {"af", L::Afrikaans},  {"ar", L::Arabic},     {"eu", L::Basque},        {"be", L::Belarusian},
        {"bg", L::Bulgarian},  {"ca", L::Catalan},    {"cs", L::Czech},         {"da", L::Danish},
        {"nl", L::Dutch},      {"en", L::English},    {"et", L::Estonian},      {"fo", L::Faroese},
        {"fi", L::Finnish},    {"fr", L::French},     {"de", L::German},        {"el", L::Greek},
        {"he", L::Hebrew},     {"iw", L::Hebrew},     {"hu", L::Hungarian},     {"is", L::Icelandic},
        {"id", L::Indonesian}, {"in", L::Indonesian}, {"it", L::Italian},       {"ja", L::Japanese},
        {"ko", L::Korean},     {"lv", L::Latvian},    {"lt", L::Lithuanian},    {"nb", L::Norwegian},
        {"no", L::Norwegian},  {"nn", L::Norwegian},  {"pl", L::Polish},        {"pt", L::Portuguese},
        {"ro", L::Romanian},   {"ru", L::Russian},    {"sh", L::SerboCroatian}, {"sk", L::Slovak},
        {"sl", L::Slovenian},  {"es", L::Spanish},    {"sv", L::Swedish},       {"th", L::Thai},
        {"tr", L::Turkish},
    }};
    // Compares the whole code, so "fil" is not taken for "fi".
    for (const auto& [iso, lang] : table)
        if (code == iso) return lang;
    if (code == "uk") return L::Ukrainian;
    if (code == "vi") return L::Vietnamese;
    return L::Unknown;
}

}  // namespace engine
