#pragma once

#include <cstdint>

#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"

namespace engine {
class Button;
class Text;
class Animator;
}  // namespace engine

// The game-over screen: the run's score, a new best score (kept in the record and announced), the gold
// collected, and the replay and home controls. The doubled-gold offer, the interstitials and the
// games-services buttons come with the advertising and games-services managers.
class GameOverUI : public engine::Cloneable<GameOverUI> {
public:
    engine::Text* txtScore = nullptr;
    engine::Text* txtBestScore = nullptr;
    engine::Text* txtGetGold = nullptr;
    engine::Button* btnGold2x = nullptr;
    engine::GameObject* newIcon = nullptr;
    engine::Animator* ani = nullptr;

    static inline bool newBestScore = false;
    static inline int32_t sGameOverCount = 0;
    static inline bool sIsUsedGold2x = false;
    static inline bool firstad = false;

    static void Init() { sIsUsedGold2x = false; }
    static void InitUsedGold2x() { sIsUsedGold2x = false; }

    void OnEnable() override;
    void OnDisable() override;

    void OnClick_Home();
    void OnClick_Replay();

    SK_METHODS(GameOverUI, OnClick_Home, OnClick_Replay)

private:
    void Refresh();
};
