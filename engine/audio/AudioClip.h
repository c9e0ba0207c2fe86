#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory as 16-bit mono PCM. Clips are made by the synthesizers at load and shared
// between audio sources; a backend turns a clip into its own playable form once, keyed by `id()`.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip() = default;
    AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate = kSampleRate);

    const std::string& name() const { return name_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }
    float length() const;  // seconds
    bool empty() const { return samples_.empty(); }
    // Unique per clip for the life of the process (backends cache converted data by it).
    uint64_t id() const { return id_; }

    // The clip as a RIFF/WAVE file image (PCM 16-bit mono), for backends that load sounds from files.
    std::vector<uint8_t> ToWav() const;

private:
    std::string name_;
    std::vector<int16_t> samples_;
    int sampleRate_ = kSampleRate;
    uint64_t id_ = 0;
};

}  // namespace engine
