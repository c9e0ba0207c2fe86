/*
 * Turns a step-sequenced tune into 16-bit samples covering one pass of its loop. Render asks
 * NotesOf to lay each track out as notes, adds every note, shaped by an envelope and fed by
 * Oscillator, into one float buffer, and only at the end squashes that buffer to integers. The
 * noise state is shared by all tracks and starts from a fixed value, so a recipe renders the same
 * way each time.
 */
#include "engine/audio/MusicSynth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530718f;

struct Note {
    int midi;
    int startStep;
    int lengthSteps;
};

// Steps repeat when the track is shorter than the loop, and a negative midi is a rest. A hold
// lengthens the last note only if that note ends exactly at this step. Steps 60, hold, rest, hold
// give one note at step 0 with length 2: at the last hold 0 + 2 is not 3, so it does nothing.
std::vector<Note> NotesOf(const MusicRecipe::Track& t, int loopSteps) {
    std::vector<Note> notes;
    if (t.steps.empty()) return notes;
    for (int i = 0; i < loopSteps; ++i) {
        const auto& s = t.steps[static_cast<size_t>(i) % t.steps.size()];
        if (s.hold) {
            if (!notes.empty() && notes.back().startStep + notes.back().lengthSteps == i)
                ++notes.back().lengthSteps;
        } else if (s.midi >= 0) {
            notes.push_back({s.midi + t.transpose, i, 1});
        }
    }
    return notes;
}

// phase runs from 0 up to 1 over a cycle. Only the noise case changes the noise state, which must
// not be zero or the shifts would leave it stuck there.
float Oscillator(Waveform w, float phase, float duty, uint32_t& noise) {
    switch (w) {
        case Waveform::Square:
            return phase < duty ? 1.f : -1.f;
        case Waveform::Sawtooth:
            return 1.f - 2.f * phase;
        case Waveform::Sine:
            return std::sin(phase * kTwoPi);
        case Waveform::Triangle:
            return 1.f - 4.f * std::fabs(phase - 0.5f);
        case Waveform::Noise:
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            return static_cast<float>(noise >> 8) / static_cast<float>(1 << 23) - 1.f;
    }
    return 0.f;
}
}  // namespace

std::vector<int16_t> MusicSynth::Render(const MusicRecipe& m) {
    const int loopSteps = m.loopSteps();
    if (loopSteps == 0) return {};
    const double stepSamples = m.stepSeconds() * AudioClip::kSampleRate;
    const size_t total = std::min(static_cast<size_t>(std::llround(loopSteps * stepSamples)),
                                  static_cast<size_t>(kMaxSeconds * AudioClip::kSampleRate));
    if (total == 0) return {};
    std::vector<float> mix(total, 0.f);
    uint32_t noise = 0x2545F491u;
    for (const auto& t : m.tracks) {
        for (const Note& n : NotesOf(t, loopSteps)) {
            // Midi 69 is 440 Hz and 12 semitones double it, so 57 gives 220 Hz.
            const float freq = 440.f * std::pow(2.f, static_cast<float>(n.midi - 69) / 12.f);
            const size_t start = static_cast<size_t>(std::llround(n.startStep * stepSamples));
            const size_t held = static_cast<size_t>(std::llround(n.lengthSteps * stepSamples));
            const size_t rel = static_cast<size_t>(t.release * AudioClip::kSampleRate);
            // At least one sample, so the envelope never divides by zero.
            const float a = std::max(1.f, t.attack * AudioClip::kSampleRate);
            const float d = std::max(1.f, t.decay * AudioClip::kSampleRate);
            // Noise is resampled at the note's pitch so a high note sounds brighter than a low one.
            const float noiseHold = std::max(1.f, AudioClip::kSampleRate / (freq * 8.f));
            float phase = 0.f, noiseVal = 0.f, noiseCount = 0.f, levelAtRelease = 0.f;
            for (size_t i = 0; i < held + rel && i < total; ++i) {
                float env;
                if (i < held) {
                    const float fi = static_cast<float>(i);
                    env = fi < a ? fi / a : std::max(t.sustain, 1.f - (1.f - t.sustain) * (fi - a) / d);
                    // The release fades from this level, so a note let go during its attack
                    // doesn't jump to full volume first.
                    levelAtRelease = env;
                } else {
                    env = levelAtRelease *
                          (1.f - static_cast<float>(i - held) / static_cast<float>(std::max<size_t>(rel, 1)));
                }
                float v;
                if (t.wave == Waveform::Noise) {
                    if (noiseCount <= 0.f) {
                        noiseVal = Oscillator(Waveform::Noise, 0, 0, noise);
                        // Adding rather than assigning carries the fraction over: at 440 Hz the
                        // hold is about 12.5 samples, so values last 12 or 13.
                        noiseCount += noiseHold;
                    }
                    noiseCount -= 1.f;
                    v = noiseVal;
                } else {
                    v = Oscillator(t.wave, phase, t.duty, noise);
                    phase += freq / AudioClip::kSampleRate;
                    phase -= std::floor(phase);
                }
                mix[(start + i) % total] += v * env * t.volume;
            }
        }
    }
    std::vector<int16_t> out(total);
    for (size_t i = 0; i < total; ++i) {
        const float s = std::tanh(mix[i] * m.volume);  // soft clip keeps dense chords from cracking
        // tanh stays within -1..1, so the result fits 16 bits however many notes pile up: a scaled
        // sum of 2 gives about 30849.
        out[i] = static_cast<int16_t>(std::lround(s * 32000.f));
    }
    return out;
}

}  // namespace engine
