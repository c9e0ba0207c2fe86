#pragma once

#include <string>
#include <vector>

// The desktop stand-ins play the platform's part (its ad screens, its achievements and leaderboard
// screens), so their texts are theirs, not the game's text table: Korean when the game shows Korean,
// English otherwise.
class StandInTexts {
public:
    enum class Id {
        Achievements,
        Leaderboard,
        Unlocked,
        Locked,
        UnlockedCount,  // {0} unlocked of {1}
        SignedInAs,     // {0} the account
        SignedOut,
        YourBest,
        Rank,  // {0} rank, {1} accounts
        NoScore,
        LocalAccounts,
        AdBadge,
        AdTitle,
        RewardIn,  // {0} seconds
        RewardEarned,
        AdEndsIn,  // {0} seconds
        AdCanClose,
        AdProduct,
        AdProductLine,
        AdInstall,
        AdStandIn,
        StoreName,
        StoreBuy,
        StoreCancel,
        StoreProcessing,
        StoreStandIn,
        StoreDeclined,
        StoreOffline,
        StoreNoStore,
        StoreNoAccount,
    };
    struct Achievement {
        const char* id;  // GPGSIds
        std::string name;
        std::string description;
    };

    static bool Korean();
    static std::string Get(Id id);
    // The 17 achievements in the order of their identifiers, named in the current language.
    static std::vector<Achievement> AchievementList();
};
