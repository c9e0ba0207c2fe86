/*
 * Stands in for a sound device by bookkeeping alone. A voice handle is an index into voices_, and
 * Play stamps the voice with the clock so that IsPlaying can work out later whether the clip's
 * length has run out; no callback or update is needed. Play also feeds two separate records, a
 * ring of recent plays and a running count per clip name, which outlive the voices that made them.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/core/CoreServices.h"
#include "engine/core/Time.h"

namespace engine {

double NullAudioBackend::Now() {
    // Without core services time stands at 0, so a clip started then counts as playing until it is
    // stopped or its voice is closed.
    return CoreServices::Current() ? Time::unscaledTimeAsDouble() : 0.0;
}

int NullAudioBackend::OpenVoice() {
    // Closed slots are reused and the vector never shrinks, so handles already given out stay
    // valid.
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
    if (recent_.size() < kHistory) {
        recent_.push_back({voice, clip->name(), loop});
    } else {
        // The ring is full, so the oldest record is overwritten. After 66 plays slots 0 and 1 are
        // new and next_ is 2.
        PlayRecord& r = recent_[next_];
        r.voice = voice;
        r.clip = clip->name();  // reuses the slot's buffer
        r.loop = loop;
        next_ = (next_ + 1) % kHistory;
    }
    for (auto& [name, n] : counts_) {
        if (name == clip->name()) {
            ++n;
            return;
        }
    }
    counts_.emplace_back(clip->name(), 1);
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

std::vector<NullAudioBackend::PlayRecord> NullAudioBackend::plays() const {
    std::vector<PlayRecord> out;
    out.reserve(recent_.size());
    // Until the ring is full next_ is 0, so this is plain insertion order.
    for (size_t i = 0; i < recent_.size(); ++i) out.push_back(recent_[(next_ + i) % recent_.size()]);
    return out;
}

int NullAudioBackend::PlayCount(const std::string& clipName) const {
    for (const auto& [name, n] : counts_)
        if (name == clipName) return n;
    return 0;
}

void NullAudioBackend::ClearRecords() {
    recent_.clear();
    // Must go back to 0 with the ring, or plays() would start in the middle of the refilled
    // records.
    next_ = 0;
    counts_.clear();
}

int NullAudioBackend::openVoices() const {
    int n = 0;
    for (const auto& v : voices_) n += v.open;
    return n;
}

}  // namespace engine
