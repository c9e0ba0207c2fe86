#pragma once

#include "engine/core/Cloneable.h"

// The game-over screen. For now only its per-run flag and the replay and home controls.
class GameOverUI : public engine::Cloneable<GameOverUI> {
public:
    static inline bool sIsUsedGold2x = false;

    static void Init() { sIsUsedGold2x = false; }
    static void InitUsedGold2x() { sIsUsedGold2x = false; }

    void OnClick_Home();
    void OnClick_Replay();
};
