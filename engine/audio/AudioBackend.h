#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// Plays clips on voices. Each AudioSource owns one voice, so playing it again restarts its sound
// instead of layering a second copy, while different sources sound together.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual int OpenVoice() = 0;  // -1 when no voice is free
    virtual void CloseVoice(int voice) = 0;
    // Starts the clip from its beginning on the voice, replacing whatever it played.
    virtual void Play(int voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // Silences everything while the app is in the background.
    virtual void SetPaused(bool /*paused*/) {}
};

}  // namespace engine
