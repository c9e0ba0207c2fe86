#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// SDL_mixer output: one mixer channel per voice (so a replay restarts that channel), clips converted
// to mixer chunks once. ok() is false when no audio device could be opened; the app then keeps the
// silent backend.
class SdlAudioBackend : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool ok() const { return ok_; }

    int OpenVoice() override;
    void CloseVoice(int voice) override;
    void Play(int voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void SetPaused(bool paused) override;

private:
    Mix_Chunk* ChunkFor(const AudioClip& clip);

    bool ok_ = false;
    bool subsystem_ = false;  // SDL's audio subsystem is up (also when no device opened)
    bool paused_ = false;
    std::vector<bool> used_;
    std::unordered_map<uint64_t, Mix_Chunk*> chunks_;
};

}  // namespace engine
