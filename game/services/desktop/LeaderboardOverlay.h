#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"

// The stand-in's leaderboard screen: the signed-in account's best score and its rank among the local
// accounts, then the best of those accounts.
class LeaderboardOverlay : public engine::Cloneable<LeaderboardOverlay> {
public:
    static constexpr int kRowsShown = 8;

    // scores: every local account's best, best first. Returns the overlay's root.
    static engine::GameObject* Open(const std::string& account,
                                    const std::vector<std::pair<std::string, std::int64_t>>& scores);

    int rank = 0;  // 1-based; 0 when the account has no score
    void Close();
    SK_METHODS(LeaderboardOverlay, Close)
};
