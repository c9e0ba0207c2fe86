#pragma once

#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/core/Math.h"
#include "game/run/Singleton.h"

namespace engine {
class SpriteRenderer;
class ParticleSystem;
}  // namespace engine

// Colours blocks by their number in bands, and picks random colours for burst effects.
class ColorManager : public engine::Cloneable<ColorManager, Singleton<ColorManager>> {
public:
    std::vector<engine::Color> colors;
    float transition = 30.f;

    void Coloring(engine::SpriteRenderer* obj, int hp) const;
    void RandomColor(engine::ParticleSystem* par) const;

    // The colour Coloring gives a number (no renderer needed).
    engine::Color ColorFor(int hp) const;
};
