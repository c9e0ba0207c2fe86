#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Waveform { Square, Sawtooth, Sine, Noise, Triangle };

// The parameters of one effect sound, in the classic sfxr ranges: most are 0..1, the ramps -1..1.
// Text form (assets/Sound/*.sfx): one "key = value" per line, '#' comments, keys named as the fields
// below; `wave` takes square | sawtooth | sine | noise | triangle. Unknown keys and bad values are
// reported and the default kept.
struct SoundRecipe {
    Waveform wave = Waveform::Square;
    float base_freq = 0.3f;  // start pitch
    float freq_limit = 0.f;  // cut-off pitch: the sound stops when a downward slide passes it
    float freq_ramp = 0.f;   // pitch slide (-1..1)
    float freq_dramp = 0.f;  // change of the slide (-1..1)
    float duty = 0.f;        // square wave duty
    float duty_ramp = 0.f;   // (-1..1)
    float vib_strength = 0.f;
    float vib_speed = 0.f;
    float env_attack = 0.f;  // envelope stage lengths
    float env_sustain = 0.3f;
    float env_punch = 0.f;  // extra volume at the start of the sustain
    float env_decay = 0.4f;
    float lpf_freq = 1.f;  // low-pass cut-off (1: off)
    float lpf_ramp = 0.f;  // (-1..1)
    float lpf_resonance = 0.f;
    float hpf_freq = 0.f;      // high-pass cut-off
    float hpf_ramp = 0.f;      // (-1..1)
    float pha_offset = 0.f;    // phaser (-1..1)
    float pha_ramp = 0.f;      // (-1..1)
    float repeat_speed = 0.f;  // restarts the pitch envelope periodically
    float arp_speed = 0.f;     // when the pitch jump happens
    float arp_mod = 0.f;       // size of the pitch jump (-1..1)
    float volume = 0.5f;
    unsigned seed = 1;  // noise is seeded so a recipe always gives the same clip

    static SoundRecipe Parse(std::string_view text, std::vector<std::string>& problems);
};

}  // namespace engine
