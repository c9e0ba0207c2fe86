#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/MusicRecipe.h"

namespace engine {

// Renders a tune to 44.1 kHz mono PCM exactly one loop long. Notes that ring past the end wrap to the
// start, so the clip loops without a seam.
class MusicSynth {
public:
    static constexpr float kMaxSeconds = 120.f;

    static std::vector<int16_t> Render(const MusicRecipe& recipe);
};

}  // namespace engine
