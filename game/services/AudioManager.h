/*
 * Declares the sound slots, the two on/off flags and the calls that play them. The effect methods
 * all go through PlayEffect, which applies soundIsOn and skips empty slots, while music depends on
 * bgmIsOn alone.
 */
#pragma once

#include "engine/core/Cloneable.h"
#include "game/run/Singleton.h"
#include "game/services/eEffSound.h"

namespace engine {
class AudioSource;
}

// Music and effect sounds: one audio source per sound, so a repeated sound restarts instead of
// overlapping. The slots are filled in the scene; an empty slot plays nothing.
class AudioManager : public engine::Cloneable<AudioManager, Singleton<AudioManager>> {
public:
    // Plain pointers that this class never deletes, so a source must stay alive while its slot
    // points to it.
    engine::AudioSource* backgroundMusic = nullptr;
    engine::AudioSource* tokenSound = nullptr;
    engine::AudioSource* scoreSound = nullptr;
    engine::AudioSource* deathSound = nullptr;
    engine::AudioSource* buttonClickSound = nullptr;
    engine::AudioSource* skinSwitchSound = nullptr;
    engine::AudioSource* notEnoughTokenSound = nullptr;
    engine::AudioSource* superBoosterSound = nullptr;
    engine::AudioSource* powerUp = nullptr;
    engine::AudioSource* upgrade = nullptr;
    engine::AudioSource* newRecord = nullptr;
    engine::AudioSource* bomb = nullptr;

    // These defaults hold until Start replaces both with the settings in Globals.
    bool bgmIsOn = true;
    bool soundIsOn = true;

    void Start() override;

    void PlayBackgroundMusic();
    void StopBackgroundMusic();
    void TokenSound() { PlayEffect(tokenSound); }
    void ScoreSound() { PlayEffect(scoreSound); }
    void DeathSound() { PlayEffect(deathSound); }
    void ButtonClickSound() { PlayEffect(buttonClickSound); }
    void NotEnoughTokenSound() { PlayEffect(notEnoughTokenSound); }
    void SkinSwitchSound() { PlayEffect(skinSwitchSound); }
    void SuperBoosterSound() { PlayEffect(superBoosterSound); }
    void PowerUp() { PlayEffect(powerUp); }
    void Upgrade() { PlayEffect(upgrade); }
    void NewRecord() { PlayEffect(newRecord); }
    void Bomb() { PlayEffect(bomb); }
    // Reaches six of the effects; super booster, power-up, upgrade, new record and bomb play only
    // through their own methods.
    void PlayEffSound(eEffSound effSound);

private:
    void PlayEffect(engine::AudioSource* source);
};
