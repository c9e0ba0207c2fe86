#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Audio for headless runs: nothing is heard, but every voice knows what it plays and for how long (by
// the engine's unscaled clock), and each play is recorded for tests.
class NullAudioBackend : public AudioBackend {
public:
    struct PlayRecord {
        int voice;
        std::string clip;
        bool loop;
    };

    int OpenVoice() override;
    void CloseVoice(int voice) override;
    void Play(int voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;

    const std::vector<PlayRecord>& plays() const { return plays_; }
    int PlayCount(const std::string& clipName) const;
    void ClearRecords() { plays_.clear(); }
    int openVoices() const;

private:
    struct Voice {
        bool open = false;
        std::shared_ptr<const AudioClip> clip;
        bool loop = false, playing = false;
        double startedAt = 0;
    };
    static double Now();
    std::vector<Voice> voices_;
    std::vector<PlayRecord> plays_;
};

}  // namespace engine
