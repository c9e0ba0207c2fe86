/*
 * Flips a sound switch in Globals, hands the new value to the audio manager and redraws the icon.
 * The switch must change first, because both later steps read it back.
 */
#include "game/ui/SoundToggles.h"

#include "game/data/Globals.h"
#include "game/services/AudioManager.h"
#include "game/ui/AtlasImage.h"

void SoundToggles::ToggleMusic(AtlasImage* icon) {
    Globals::ToggleBGM();
    // Without an audio manager the setting and the icon still change.
    if (auto* audio = AudioManager::Instance()) {
        audio->bgmIsOn = Globals::s_BGM_IsOn;
        if (Globals::s_BGM_IsOn)
            audio->PlayBackgroundMusic();
        else
            audio->StopBackgroundMusic();
    }
    ShowMusic(icon);
}

void SoundToggles::ToggleEffects(AtlasImage* icon) {
    Globals::ToggleEFSound();
    if (auto* audio = AudioManager::Instance()) audio->soundIsOn = Globals::s_EFSound_IsOn;
    ShowEffects(icon);
}

// A null icon is skipped, so the toggles also work without one.
void SoundToggles::ShowMusic(AtlasImage* icon) {
    if (icon) icon->setSpriteName(Globals::s_BGM_IsOn ? "btn_popup_musicon" : "btn_popup_musicoff");
}

void SoundToggles::ShowEffects(AtlasImage* icon) {
    if (icon) icon->setSpriteName(Globals::s_EFSound_IsOn ? "btn_popup_soundon" : "btn_popup_soundoff");
}
