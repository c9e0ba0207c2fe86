#pragma once

#include "engine/assets/SpriteAtlas.h"

namespace engine {
class Scene;
}

// "MainScene" built in code: every object, template, reference and tuning value of a run, its screens
// and its sounds.
class MainScene {
public:
    static constexpr const char* kName = "MainScene";

    static void Build(engine::Scene& scene);
    // Starts making the scene's pictures and sounds on worker threads, for the current screen (or the
    // one `atlases` describes), so that a boot scene's frames overlap that work and Build finds it done.
    static void Preload();
    static void Preload(const engine::SpriteAtlas::Target& atlases);
};
