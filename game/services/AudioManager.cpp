/*
 * Plays music and effects through sources assigned from outside. Start copies the two sound
 * settings from Globals; after that, playback obeys these copies, so a later change in Globals has
 * no effect here until they are updated.
 */
#include "game/services/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "game/data/Globals.h"

void AudioManager::Start() {
    bgmIsOn = Globals::s_BGM_IsOn;
    soundIsOn = Globals::s_EFSound_IsOn;
    if (bgmIsOn)
        PlayBackgroundMusic();
    else
        StopBackgroundMusic();
}

void AudioManager::PlayBackgroundMusic() {
    if (bgmIsOn && backgroundMusic) backgroundMusic->Play();
}

void AudioManager::StopBackgroundMusic() {
    // Does not look at bgmIsOn, so music can be stopped even after the flag has been cleared.
    if (backgroundMusic) backgroundMusic->Stop();
}

void AudioManager::PlayEffect(engine::AudioSource* source) {
    if (soundIsOn && source) source->Play();
}

void AudioManager::PlayEffSound(eEffSound effSound) {
    switch (effSound) {
        case eEffSound::ButtonClick:
            PlayEffect(buttonClickSound);
            break;
        case eEffSound::Token:
            PlayEffect(tokenSound);
            break;
        case eEffSound::Score:
            PlayEffect(scoreSound);
            break;
        case eEffSound::Death:
            PlayEffect(deathSound);
            break;
        case eEffSound::SkinSwitch:
            PlayEffect(skinSwitchSound);
            break;
        case eEffSound::NotEnoughtToken:
            PlayEffect(notEnoughTokenSound);
            break;
        // Any other value is silent, so a new effect needs its own case.
        default:
            break;
    }
}
