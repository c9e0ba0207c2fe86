#pragma once

#include "engine/core/Cloneable.h"

namespace engine {
class AudioSource;
}

// Plays one audio source on request (bound to a button or an animation in the scene); no switch check.
class SoundPlay : public engine::Cloneable<SoundPlay> {
public:
    engine::AudioSource* audioSource = nullptr;

    void Play();
};
