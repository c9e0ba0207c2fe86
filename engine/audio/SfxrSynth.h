#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace engine {

// Renders an effect recipe to 44.1 kHz mono PCM with the sfxr model: an oscillator with pitch slide,
// vibrato and arpeggio, an attack/sustain/decay envelope, low- and high-pass filters and a phaser,
// eight times supersampled. Deterministic: the same recipe always yields the same samples.
class SfxrSynth {
public:
    static constexpr float kMaxSeconds = 8.f;  // a runaway recipe is cut here

    static std::vector<int16_t> Render(const SoundRecipe& recipe);
};

}  // namespace engine
