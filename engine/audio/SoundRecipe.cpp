/*
 * Builds an effect recipe from text. Parse starts from the default values and applies the entries
 * from RecipeReader in order, so a key given twice ends with its last valid value. Float settings
 * are looked up in kFields, which holds the key, the member and the limits together; wave and seed
 * have their own branches because they are not plain ranged floats. Nothing stops the parse: each
 * problem is added to the caller's list and the next entry is read.
 */
#include "engine/audio/SoundRecipe.h"

#include <cmath>
#include <utility>

#include "engine/audio/RecipeReader.h"

namespace engine {

namespace {
// Ties a key to the member it sets. Both limits are inclusive.
struct FloatField {
    const char* key;
    float SoundRecipe::*field;
    float lo, hi;
};

// A new float setting needs a row here to be readable from text. Keys must be lower case, since
// the reader lowers the ones it finds. The synth counts on these limits: env_attack up to 1, for
// example, keeps that stage within 100000 samples.
constexpr FloatField kFields[] = {
    {"base_freq", &SoundRecipe::base_freq, 0, 1},
    {"freq_limit", &SoundRecipe::freq_limit, 0, 1},
    {"freq_ramp", &SoundRecipe::freq_ramp, -1, 1},
    {"freq_dramp", &SoundRecipe::freq_dramp, -1, 1},
    {"duty", &SoundRecipe::duty, 0, 1},
    {"duty_ramp", &SoundRecipe::duty_ramp, -1, 1},
    {"vib_strength", &SoundRecipe::vib_strength, 0, 1},
    {"vib_speed", &SoundRecipe::vib_speed, 0, 1},
    {"env_attack", &SoundRecipe::env_attack, 0, 1},
    {"env_sustain", &SoundRecipe::env_sustain, 0, 1},
    {"env_punch", &SoundRecipe::env_punch, 0, 1},
    {"env_decay", &SoundRecipe::env_decay, 0, 1},
    {"lpf_freq", &SoundRecipe::lpf_freq, 0, 1},
    {"lpf_ramp", &SoundRecipe::lpf_ramp, -1, 1},
    {"lpf_resonance", &SoundRecipe::lpf_resonance, 0, 1},
    {"hpf_freq", &SoundRecipe::hpf_freq, 0, 1},
    {"hpf_ramp", &SoundRecipe::hpf_ramp, -1, 1},
    {"pha_offset", &SoundRecipe::pha_offset, -1, 1},
    {"pha_ramp", &SoundRecipe::pha_ramp, -1, 1},
    {"repeat_speed", &SoundRecipe::repeat_speed, 0, 1},
    {"arp_speed", &SoundRecipe::arp_speed, 0, 1},
    {"arp_mod", &SoundRecipe::arp_mod, -1, 1},
    {"volume", &SoundRecipe::volume, 0, 1},
};

// Values keep their case, so "Square" is not found. "saw" is a second name for sawtooth.
constexpr std::pair<const char*, Waveform> kWaves[] = {
    {"square", Waveform::Square}, {"sawtooth", Waveform::Sawtooth}, {"saw", Waveform::Sawtooth},
    {"sine", Waveform::Sine},     {"noise", Waveform::Noise},       {"triangle", Waveform::Triangle},
};
}  // namespace

SoundRecipe SoundRecipe::Parse(std::string_view text, std::vector<std::string>& problems) {
    SoundRecipe r;
    for (const auto& e : RecipeReader::Read(text, problems)) {
        const std::string where = "line " + std::to_string(e.line) + ": ";
        if (e.key == "wave") {
            bool found = false;
            for (auto& [name, w] : kWaves) {
                if (e.value == name) {
                    r.wave = w;
                    found = true;
                }
            }
            if (!found) problems.push_back(where + "unknown wave '" + e.value + "'");
            continue;
        }
        if (e.key == "seed") {
            auto v = RecipeReader::ParseFloat(e.value);
            // The upper bound keeps the cast within 32 bits, and the floor test turns down 1.5. A
            // NaN or an infinity fails the comparisons, so neither reaches the cast.
            if (v && *v >= 0 && *v < 4e9f && std::floor(*v) == *v)
                r.seed = static_cast<unsigned>(*v);
            else
                problems.push_back(where + "seed must be a whole number");
            continue;
        }
        bool known = false;
        for (const auto& f : kFields) {
            if (e.key != f.key) continue;
            // Set before the value is checked, so a known key with a bad value is not also
            // reported as unknown.
            known = true;
            auto v = RecipeReader::ParseFloat(e.value);
            // "nan" gets through ParseFloat and would pass both limit tests below, as comparisons
            // with NaN are false.
            if (!v || !std::isfinite(*v)) {
                problems.push_back(where + "'" + e.key + "' is not a number");
            } else if (*v < f.lo || *v > f.hi) {
                problems.push_back(where + "'" + e.key + "' out of range, clamped");
                // The nearest limit is used rather than the default: base_freq = 1.5 becomes 1 and
                // freq_ramp = -2 becomes -1.
                r.*f.field = std::fmin(std::fmax(*v, f.lo), f.hi);
            } else {
                r.*f.field = *v;
            }
        }
        if (!known) problems.push_back(where + "unknown key '" + e.key + "'");
    }
    return r;
}

}  // namespace engine
