/*
 * Opens a voice at the first Play that needs one and remembers the backend generation it came
 * from. The voice number means something only while that generation is current, so both are
 * checked before the backend is given it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"

namespace engine {

// Copies settings but not the voice, which two destructors would otherwise both close.
AudioSource::AudioSource(const AudioSource& o)
    : Cloneable<AudioSource>(o),
      clip(o.clip),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      mute(o.mute),
      volume_(o.volume_) {}

AudioSource::~AudioSource() {
    ReleaseVoice();
}

bool AudioSource::EnsureVoice() {
    if (voice_ >= 0 && generation_ == Audio::generation()) return true;
    // A voice from an earlier generation is not closed here: its number belonged to the replaced
    // backend. After a failure voice_ is -1, so the next Play tries again.
    voice_ = Audio::backend().OpenVoice();
    generation_ = Audio::generation();
    return voice_ >= 0;
}

void AudioSource::ReleaseVoice() {
    if (voice_ >= 0 && generation_ == Audio::generation()) Audio::backend().CloseVoice(voice_);
    voice_ = -1;
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.f, 1.f);
    if (voice_ >= 0 && generation_ == Audio::generation())
        Audio::backend().SetVolume(voice_, mute ? 0.f : volume_);
}

void AudioSource::Play() {
    if (!clip || clip->empty() || !EnsureVoice()) return;
    ++playCount_;
    Audio::backend().Play(voice_, clip, loop, mute ? 0.f : volume_);
}

void AudioSource::Stop() {
    if (voice_ >= 0 && generation_ == Audio::generation()) Audio::backend().Stop(voice_);
}

bool AudioSource::isPlaying() const {
    return voice_ >= 0 && generation_ == Audio::generation() && Audio::backend().IsPlaying(voice_);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    ReleaseVoice();
}

}  // namespace engine
