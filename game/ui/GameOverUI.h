#pragma once

#include <cstdint>

#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"

namespace engine {
class Button;
class Text;
class Animator;
}  // namespace engine

// The game-over screen: the run's score, a new best score (strictly greater than the record's; kept,
// posted to the leaderboard, announced and counted for the score achievements), the gold the run
// collected with the offer to double it once for an ad (only when there is gold to double), and home,
// replay, achievements, leaderboard and share. On its way in it shows interstitials: the process's first
// game over asks for the "first_ad" one, every third game over for a "gameplay" one; the no-ads flag
// ends both.
//
// The record is saved whenever this screen changes it (a new best score, doubled gold), and the doubled
// gold is granted once however often the ad reports its reward, and only to the showing (so the run)
// that asked for it: a reward arriving after Replay or Home pays nothing.
class GameOverUI : public engine::Cloneable<GameOverUI> {
public:
    engine::Text* txtScore = nullptr;
    engine::Text* txtBestScore = nullptr;
    engine::Text* txtGetGold = nullptr;
    engine::Button* btnGold2x = nullptr;
    engine::GameObject* goldDoubled = nullptr;      // shown in the offer's place once it is taken
    engine::GameObject* noGold = nullptr;           // shown in the offer's place when the run earned none
    static inline bool newBestScore = false;        // this showing set a new best; cleared when hidden
    static inline std::int32_t sGameOverCount = 0;  // game overs since the last "gameplay" interstitial
    static inline bool sIsUsedGold2x = false;       // gold x2 taken in this run
    engine::GameObject* newIcon = nullptr;
    static inline bool firstad = false;  // the process's "first_ad" interstitial was shown
    engine::Animator* ani = nullptr;

    static void Init() { sIsUsedGold2x = false; }
    static void InitUsedGold2x() { sIsUsedGold2x = false; }

    void OnEnable() override;
    void OnDisable() override;

    void OnClick_Gold2x();
    void OnClick_Home();
    void OnClick_Achieve();
    void OnClick_Leaderboard();
    void OnClick_Replay();
    void ShareButton();

    SK_METHODS(GameOverUI, OnClick_Gold2x, OnClick_Home, OnClick_Achieve, OnClick_Leaderboard, OnClick_Replay,
               ShareButton)

private:
    // The reward of the gold x2 ad asked for during the showing `showing` of this screen.
    void CB_Ads(std::uint32_t showing);
    static void CB_LeaderBoard(std::int32_t score, bool success);
    // Whether the gold x2 offer stands for a run that picked up this many tokens.
    static bool OffersGold2x(std::int32_t runTokens);
    void Refresh();
    void ShowInterstitials();

    std::uint32_t mShowing = 0;  // counts the showings of this screen: one per game over
};
