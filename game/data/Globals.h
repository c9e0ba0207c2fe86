#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/core/ObjectRef.h"
#include "engine/platform/SystemLanguage.h"
#include "game/run/Singleton.h"

// The device settings (text language, music, effect sounds), kept in the preference store and read
// directly by the rest of the game.
class Globals : public engine::Cloneable<Globals, Singleton<Globals>> {
public:
    // Korean shows the Korean texts; every other language the English ones.
    static inline engine::SystemLanguage s_CurLanguage = engine::SystemLanguage::Unknown;
    // Text widgets to refresh on a language switch. Each adds itself once; the switch calls its
    // "ReSet" method by name (a widget whose object is gone is skipped).
    static inline std::vector<engine::ObjectRef<engine::Behaviour>> languages;
    static inline bool s_BGM_IsOn = true;
    static inline bool s_EFSound_IsOn = true;

    // Reads the settings once per process: language, then sound.
    static void InitSetting();
    static void InitLanguage();
    static void InitSound();
    static void ToggleLanguage();
    static void ToggleBGM();
    static void ToggleEFSound();
    // Passes the boot's sign-in request to the games services.
    static void Link_Account(std::function<void(bool)> cbLogin);
    // The orthographic size that shows on this screen the width fOrthoSize shows on a 16:9 portrait one.
    static float GetResolutionOrtho(float fOrthoSize);

    // The values before the settings are read, as at the start of a process (tests start cases so).
    static void ResetToDefaults();

    static const char* LanguageName(engine::SystemLanguage language);

private:
    static inline const std::string KEY_LANGUAGE = "KeyLanguage";
    static inline const std::string KEY_BGM_ISON = "KeyBGMIsON";
    static inline const std::string KEY_EFSOUND_ISON = "KeyEFSoundIsON";
    static inline bool s_IsInit = false;
};
