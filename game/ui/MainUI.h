#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Transform.h"

namespace engine {
class Text;
class Animator;
}  // namespace engine

// The main-menu overlay: gems, gold and the best score along the top, and the switch between menu mode
// and run mode. The bottom tabs and the free-gems offer come with the collection and shop screens.
class MainUI : public engine::Cloneable<MainUI> {
public:
    engine::Text* TextGem = nullptr;
    engine::Text* TextGold = nullptr;
    engine::Text* BestScore = nullptr;
    engine::Transform* Top_Left = nullptr;
    engine::Transform* Top = nullptr;
    engine::Transform* Bottom = nullptr;
    engine::Animator* goldGetAni = nullptr;

    void OnEnable() override;

    void Refresh();
    void Refresh_Gold();
    // Rebuilds the collection lists (open or not), which keeps their tab badges current.
    void RefreshBadge();
    void GetGold();
    void PlayUIScreen();
    void BaseUIScreen() {}
};
