#include "engine/audio/NullAudioBackend.h"

#include "engine/core/CoreServices.h"
#include "engine/core/Time.h"

namespace engine {

double NullAudioBackend::Now() {
    return CoreServices::Current() ? Time::unscaledTimeAsDouble() : 0.0;
}

int NullAudioBackend::OpenVoice() {
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].open) {
            voices_[i] = Voice{};
            voices_[i].open = true;
            return static_cast<int>(i);
        }
    }
    voices_.push_back(Voice{});
    voices_.back().open = true;
    return static_cast<int>(voices_.size()) - 1;
}

void NullAudioBackend::CloseVoice(int voice) {
    if (voice >= 0 && voice < static_cast<int>(voices_.size())) voices_[static_cast<size_t>(voice)] = Voice{};
}

void NullAudioBackend::Play(int voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float) {
    if (voice < 0 || voice >= static_cast<int>(voices_.size()) || !clip) return;
    Voice& v = voices_[static_cast<size_t>(voice)];
    v.clip = clip;
    v.loop = loop;
    v.playing = true;
    v.startedAt = Now();
    plays_.push_back({voice, clip->name(), loop});
}

void NullAudioBackend::Stop(int voice) {
    if (voice >= 0 && voice < static_cast<int>(voices_.size()))
        voices_[static_cast<size_t>(voice)].playing = false;
}

bool NullAudioBackend::IsPlaying(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return false;
    const Voice& v = voices_[static_cast<size_t>(voice)];
    if (!v.playing || !v.clip) return false;
    return v.loop || Now() - v.startedAt < v.clip->length();
}

void NullAudioBackend::SetVolume(int, float) {}

int NullAudioBackend::PlayCount(const std::string& clipName) const {
    int n = 0;
    for (const auto& p : plays_) n += p.clip == clipName;
    return n;
}

int NullAudioBackend::openVoices() const {
    int n = 0;
    for (const auto& v : voices_) n += v.open;
    return n;
}

}  // namespace engine
