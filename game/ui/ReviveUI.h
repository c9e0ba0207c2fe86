#pragma once

#include <cstdint>

#include "engine/core/Cloneable.h"

// The revive screen. For now only its per-run counters and the revive by gems, which the run resets and
// reads; the rest of the screen grows around them.
class ReviveUI : public engine::Cloneable<ReviveUI> {
public:
    static inline int32_t mReviveCount = 0;
    static inline int32_t mConsumeGem = 10;

    static void InitRevive() {
        mReviveCount = 0;
        mConsumeGem = 10;
    }

    // Give up: save and go on to the game-over screen.
    void Next();
    // Revive without payment (stands in for the ad and gem paths until the screen exists).
    void ReviveFree();

private:
    static void IncreaseRevive() {
        mReviveCount += 1;
        mConsumeGem += 10;
    }
};
