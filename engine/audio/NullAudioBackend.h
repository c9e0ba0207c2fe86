#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Audio for headless runs: nothing is heard, but every voice knows what it plays and for how long (by
// the engine's unscaled clock). For tests it keeps the last kHistory plays and a count per clip; both
// stay bounded however long a headless or soundless run goes on (no allocation once every clip played).
class NullAudioBackend : public AudioBackend {
public:
    static constexpr size_t kHistory = 64;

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

    // The most recent plays (at most kHistory), oldest first.
    std::vector<PlayRecord> plays() const;
    // Every play of the clip since the last ClearRecords, however old.
    int PlayCount(const std::string& clipName) const;
    void ClearRecords();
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
    std::vector<PlayRecord> recent_;  // a ring once full; next_ is the oldest
    size_t next_ = 0;
    std::vector<std::pair<std::string, int>> counts_;  // one entry per clip name
};

}  // namespace engine
