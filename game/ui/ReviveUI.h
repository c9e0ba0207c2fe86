#pragma once

#include <cstdint>

#include "engine/core/Cloneable.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The revive screen, opened at a death while fewer than two revives were used in the run: a revive
// without payment (the first of a run only), one for gems at a rising cost, and giving up. Its per-run
// counters are static; the run resets them at the start of every run.
//
// Until the advertising manager exists, the free revive stands in for the rewarded ad and is granted
// at once.
class ReviveUI : public engine::Cloneable<ReviveUI> {
public:
    engine::Button* btnFree = nullptr;
    engine::Button* btnGem = nullptr;
    engine::Button* btnNext = nullptr;
    engine::Text* txtScore = nullptr;
    engine::Text* txtGem = nullptr;

    static inline int32_t mReviveCount = 0;
    static inline int32_t mConsumeGem = 10;

    static void InitRevive() {
        mReviveCount = 0;
        mConsumeGem = 10;
    }

    void OnEnable() override;

    void ReviveFree();
    void ReviveGem();
    // Give up: save and go on to the game-over screen.
    void Next();

    SK_METHODS(ReviveUI, ReviveFree, ReviveGem, Next)

private:
    void CB_Ads();
    static void IncreaseRevive() {
        mReviveCount += 1;
        mConsumeGem += 10;
    }
};
