#pragma once

#include "engine/core/GameObject.h"

// The revive and game-over screens of the main scene (both start hidden; the screen manager opens them).
class ResultScreens {
public:
    engine::GameObject* revive = nullptr;
    engine::GameObject* gameOver = nullptr;

    static ResultScreens Build(engine::GameObject* parent);

private:
    static engine::GameObject* BuildRevive(engine::GameObject* parent);
    static engine::GameObject* BuildGameOver(engine::GameObject* parent);
};
