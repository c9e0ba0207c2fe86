#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Transform.h"

namespace engine {
class Text;
class Animator;
}  // namespace engine

// The main-menu overlay. Only the parts the run uses are here so far: the gold label and its pickup
// animation, and the switch between menu mode and run mode.
class MainUI : public engine::Cloneable<MainUI> {
public:
    engine::Text* TextGem = nullptr;
    engine::Text* TextGold = nullptr;
    engine::Text* BestScore = nullptr;
    engine::Transform* Top_Left = nullptr;
    engine::Transform* Top = nullptr;
    engine::Transform* Bottom = nullptr;
    engine::Animator* goldGetAni = nullptr;

    void Refresh_Gold();
    void GetGold();
    void PlayUIScreen();
    void BaseUIScreen() {}
};
