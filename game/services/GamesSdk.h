#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/PixelImage.h"

// The games-services SDK, shaped like the operations GPGSMgr uses: configuration, sign-in, profile,
// saved games with automatic conflict resolution, achievements, the leaderboard and their screens.
// Completions are delivered on the frame loop's thread. One implementation is current at a time: the
// desktop stand-in, the phone bridge, or a test's fake; until one is installed, nobody can sign in.
class GamesSdk {
public:
    // Every status is success or an error, named as the SDK names it (StatusName).
    enum class SavedGameStatus { Success, TimeoutError, InternalError, AuthenticationError, BadInputError };
    enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
    enum class ConflictStrategy { UseLongestPlaytime, UseMostRecentlySaved };

    struct ClientConfiguration {
        bool savedGamesEnabled = false;
    };
    // An opened saved game. Only the SDK looks inside.
    struct SavedGameMetadata {
        std::string filename;
        bool isOpen = false;
        std::int64_t handle = 0;
    };
    // What a commit changes beside the bytes; an empty update leaves all three as they are.
    struct SavedGameMetadataUpdate {
        bool descriptionUpdated = false;
        bool coverImageUpdated = false;
        bool playedTimeUpdated = false;
    };
    using Bytes = std::vector<std::uint8_t>;
    using OpenCompletion = std::function<void(SavedGameStatus, SavedGameMetadata)>;
    using ReadCompletion = std::function<void(SavedGameStatus, Bytes)>;

    virtual ~GamesSdk() = default;

    // Set-up, synchronous.
    virtual void InitializeInstance(const ClientConfiguration& configuration) = 0;
    virtual void SetDebugLogEnabled(bool enabled) = 0;
    virtual void Activate() = 0;

    // The local user. Authenticate calls its completion exactly once.
    virtual void Authenticate(std::function<void(bool)> completion) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual std::string UserId() const = 0;
    virtual std::string UserName() const = 0;
    virtual engine::PixelImage UserImage() const = 0;
    virtual std::string Email() const = 0;
    virtual void SignOut() = 0;

    // Saved games. Each call has exactly one completion; a saved game without data opens successfully.
    virtual void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                                     ConflictStrategy strategy,
                                                     OpenCompletion completion) = 0;
    virtual void ReadBinaryData(const SavedGameMetadata& game, ReadCompletion completion) = 0;
    virtual void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                              Bytes data, OpenCompletion completion) = 0;
    virtual void Delete(const SavedGameMetadata& game) = 0;

    // Achievements and leaderboard: one completion each.
    virtual void ReportProgress(const std::string& achievementId, double progress,
                                std::function<void(bool)> completion) = 0;
    virtual void ReportScore(std::int64_t score, const std::string& boardId,
                             std::function<void(bool)> completion) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;

    static const char* StatusName(SavedGameStatus status);

    static GamesSdk& Current();
    // Makes sdk current (not owned; it must outlive its use); nullptr restores the signed-out one.
    static void Install(GamesSdk* sdk);
};
