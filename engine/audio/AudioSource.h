#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Cloneable.h"

namespace engine {

// Plays one clip on a voice of its own: Play restarts the clip from the start (never a second copy),
// Stop silences it, loop repeats it (music). Disabling or destroying the source stops it.
class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    float volume() const { return volume_; }
    void setVolume(float v);

    void Play();
    void Stop();
    bool isPlaying() const;
    // How many times Play started the clip (for tests and diagnostics).
    int playCount() const { return playCount_; }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool EnsureVoice();
    void ReleaseVoice();

    float volume_ = 1;
    int voice_ = -1;
    int generation_ = 0;
    int playCount_ = 0;
};

}  // namespace engine
