/*
 * Loads the language and sound switches from PlayerPrefs into static fields, and writes a switch
 * back whenever it is toggled. InitSetting has to run before the fields mean anything beyond their
 * defaults, and its flag makes later calls do nothing. A language toggle also refreshes the
 * registered text widgets. The remaining functions pass on a sign-in request, fit a camera size to
 * the screen and name a language code.
 */
#include "game/data/Globals.h"

#include <array>

#include "engine/core/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "game/run/GLog.h"
#include "game/services/GPGSMgr.h"

using engine::PlayerPrefs;
using engine::SystemLanguage;

void Globals::InitSetting() {
    if (s_IsInit) return;
    InitLanguage();
    InitSound();
    // Set last, and cleared only by ResetToDefaults; until then a repeated call leaves the fields
    // as the toggles have set them.
    s_IsInit = true;
}

void Globals::InitLanguage() {
    // The fallback -1 stands for "nothing stored yet" and lies outside the codes that LanguageName
    // knows, which start at 0.
    int code = PlayerPrefs::GetInt(KEY_LANGUAGE, -1);
    if (code == -1) {  // first start: take the device's language
        code = static_cast<int>(engine::Application::systemLanguage());
        // Stored at once, so later starts keep this choice even if the device's language changes.
        PlayerPrefs::SetInt(KEY_LANGUAGE, code);
        PlayerPrefs::Save();
    }
    // The stored number is cast without a range check; LanguageName does its own, so an odd code
    // is logged as "Unknown".
    s_CurLanguage = static_cast<SystemLanguage>(code);
    GLog::Log(std::string("Set Language : ") + LanguageName(s_CurLanguage));
}

void Globals::InitSound() {
    // With nothing stored the fallback 1 turns the music on. A stored 0 or negative number means
    // off.
    s_BGM_IsOn = PlayerPrefs::GetInt(KEY_BGM_ISON, 1) > 0;
    s_EFSound_IsOn = PlayerPrefs::GetInt(KEY_EFSOUND_ISON, 1) > 0;
}

void Globals::ToggleLanguage() {
    // Anything but Korean switches to Korean, so a device that started in French goes to Korean
    // first and to English on the next toggle.
    s_CurLanguage =
        s_CurLanguage == SystemLanguage::Korean ? SystemLanguage::English : SystemLanguage::Korean;
    // The field and the stored value change before the widgets are called, so a "ReSet" that reads
    // s_CurLanguage finds the new language.
    PlayerPrefs::SetInt(KEY_LANGUAGE, static_cast<int>(s_CurLanguage));
    // A widget may drop out of the list's objects while it refreshes; walk a copy.
    const auto widgets = languages;
    for (const auto& widget : widgets)
        if (engine::Behaviour* w = widget.get()) w->CallMethod("ReSet");
}

void Globals::ToggleBGM() {
    s_BGM_IsOn = !s_BGM_IsOn;
    // Written as 1 or 0 to fit the "> 0" test in InitSound.
    PlayerPrefs::SetInt(KEY_BGM_ISON, s_BGM_IsOn ? 1 : 0);
}

void Globals::ToggleEFSound() {
    s_EFSound_IsOn = !s_EFSound_IsOn;
    PlayerPrefs::SetInt(KEY_EFSOUND_ISON, s_EFSound_IsOn ? 1 : 0);
}

void Globals::Link_Account(std::function<void(bool)> cbLogin) {
    // Without a GPGSMgr instance nothing is started and cbLogin is not called.
    if (GPGSMgr* gpgs = GPGSMgr::Instance()) gpgs->Login(std::move(cbLogin));
}

float Globals::GetResolutionOrtho(float fOrthoSize) {
    const int width = engine::Screen::width();
    // A width of 0 would divide by zero below, so the size is returned unchanged.
    if (width <= 0) return fOrthoSize;
    // The casts keep the fraction, since 1920 / 1080 in integers would be 1. A 1080x1920 screen
    // returns the size unchanged; 1080x2400 turns 5 into 2.2222 * 5 / 1.7778 = 6.25, a taller view
    // of the same width.
    return static_cast<float>(engine::Screen::height()) / static_cast<float>(width) * fOrthoSize / 1.7777778f;
}

// Only the fields in memory are reset. The preference store is untouched, so the next InitSetting
// reads back whatever was stored.
void Globals::ResetToDefaults() {
    s_CurLanguage = SystemLanguage::Unknown;
    // Widgets registered so far are forgotten and would have to add themselves again to be
    // refreshed.
    languages.clear();
    s_BGM_IsOn = true;
    s_EFSound_IsOn = true;
    s_IsInit = false;
}

const char* Globals::LanguageName(SystemLanguage language) {
    // The language code is the index, so the order must match the SystemLanguage values: code 23
    // gives "Korean" and 42 the closing "Unknown".
    static constexpr std::array<const char*, 43> kNames{"Afrikaans",
                                                        "Arabic",
                                                        "Basque",
                                                        "Belarusian",
                                                        "Bulgarian",
                                                        "Catalan",
                                                        "Chinese",
                                                        "Czech",
                                                        "Danish",
                                                        "Dutch",
                                                        "English",
                                                        "Estonian",
                                                        "Faroese",
                                                        "Finnish",
                                                        "French",
                                                        "German",
                                                        "Greek",
                                                        "Hebrew",
                                                        "Hungarian",
                                                        "Icelandic",
                                                        "Indonesian",
                                                        "Italian",
                                                        "Japanese",
                                                        "Korean",
                                                        "Latvian",
                                                        "Lithuanian",
                                                        "Norwegian",
                                                        "Polish",
                                                        "Portuguese",
                                                        "Romanian",
                                                        "Russian",
                                                        "SerboCroatian",
                                                        "Slovak",
                                                        "Slovenian",
                                                        "Spanish",
                                                        "Swedish",
                                                        "Thai",
                                                        "Turkish",
                                                        "Ukrainian",
                                                        "Vietnamese",
                                                        "ChineseSimplified",
                                                        "ChineseTraditional",
                                                        "Unknown"};
    const int code = static_cast<int>(language);
    // Codes come unchecked from the preference store, so both ends are tested before indexing.
    return code >= 0 && code < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(code)]
                                                               : "Unknown";
}
