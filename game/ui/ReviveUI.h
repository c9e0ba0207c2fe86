#pragma once

#include <cstdint>

#include "engine/core/Cloneable.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The revive screen, opened at a death while fewer than two revives were used in the run: a revive for
// a rewarded ad (the first of a run only), one for gems at a rising cost (10, then 20), and giving up.
// Its per-run counters are static; the run resets them at the start of every run.
//
// Each revive checks, when it runs, that the screen is still offering one and that the gems are there:
// a second tap in the same frame, or an ad's reward arriving twice, pays and revives once. Gems spent
// are saved at once.
class ReviveUI : public engine::Cloneable<ReviveUI> {
public:
    engine::Button* btnFree = nullptr;  // revive for an ad; hidden after the first revive
    engine::Button* btnGem = nullptr;
    engine::Button* btnNext = nullptr;  // give up
    engine::Text* txtScore = nullptr;
    engine::Text* txtGem = nullptr;

    static inline std::int32_t mReviveCount = 0;
    static inline std::int32_t mConsumeGem = 10;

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
    static void IncreaseRevive();
    // The screen is open and the run is waiting for an answer.
    static bool Offering();
};
