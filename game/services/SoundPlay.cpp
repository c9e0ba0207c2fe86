/*
 * Starts the assigned audio source on request; with none assigned, Play does nothing.
 */
#include "game/services/SoundPlay.h"

#include "engine/audio/AudioSource.h"

void SoundPlay::Play() {
    if (audioSource) audioSource->Play();
}
