#pragma once

namespace engine {
class Scene;
}

// "MainScene" built in code: every object, template, reference and tuning value of a run, its screens
// and its sounds.
class MainScene {
public:
    static constexpr const char* kName = "MainScene";

    static void Build(engine::Scene& scene);
};
