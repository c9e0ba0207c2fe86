#include "game/run/ColorManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Upper ends of the bands; the band index is also the index of its first colour.
constexpr int kBandTop[] = {10, 20, 30, 40, 60, 80, 100, 130};

}  // namespace

Color ColorManager::ColorFor(int hp) const {
    int band = 8;
    for (int i = 0; i < 8; ++i) {
        if (hp <= kBandTop[i]) {
            band = i;
            break;
        }
    }
    // A palette shorter than the bands need falls back to its last colour rather than reading past it.
    if (colors.empty()) return Color{};
    const size_t last = colors.size() - 1;
    const Color& from = colors[std::min<size_t>(band, last)];
    const Color& to = colors[std::min<size_t>(band + 1, last)];
    const float t = Mathf::Clamp(static_cast<float>(hp) / transition, 0.f, 1.f);
    return Color::Lerp(from, to, t);
}

void ColorManager::Coloring(SpriteRenderer* obj, int hp) const {
    if (!obj) return;
    obj->setColor(ColorFor(hp));
}

void ColorManager::RandomColor(ParticleSystem* par) const {
    if (!par || colors.empty()) return;
    par->setStartColor(colors[static_cast<size_t>(Random::Range(0, static_cast<int>(colors.size())))]);
}
