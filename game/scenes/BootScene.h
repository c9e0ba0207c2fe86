#pragma once

#include <string>

namespace engine {
class Scene;
}

// The boot scene, first in build order: the logo and title animating in over the starry background
// while StartScene loads, the kept objects that carry AdsManager and PlayfabFacebook.
class BootScene {
public:
    static constexpr const char* kName = "BootScene";
    // How long the intro animation lasts.
    static constexpr float kIntroSeconds = 1.5f;

    static void Build(engine::Scene& scene);
    // Registers the game's scenes in build order (the boot, then "MainScene"); returns the first.
    static std::string Register();
};
