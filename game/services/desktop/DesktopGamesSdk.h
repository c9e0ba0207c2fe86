#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "game/services/GamesSdk.h"
#include "game/services/desktop/CloudStore.h"

class ServiceQueue;

// Games services a desktop player can really use. Accounts are local: the chosen account signs in (or,
// with none, every sign-in answers false as a cancelled one does). Saved games, achievements and
// leaderboard scores live in the account's folder under <data dir>/cloud/ (CloudStore). Completions come
// through the queue, a frame or more later. The achievements and leaderboard screens are overlays of
// ordinary UI over the game, closed by their close control or Back.
class DesktopGamesSdk : public GamesSdk {
public:
    // account: the id that signs in; nullopt: nobody can sign in.
    DesktopGamesSdk(ServiceQueue& queue, std::optional<std::string> account);

    void InitializeInstance(const ClientConfiguration& configuration) override;
    void SetDebugLogEnabled(bool) override {}
    void Activate() override { activated_ = true; }
    void Authenticate(std::function<void(bool)> completion) override;
    bool IsAuthenticated() const override { return signedIn_; }
    std::string UserId() const override;
    std::string UserName() const override;
    engine::PixelImage UserImage() const override;
    std::string Email() const override;
    void SignOut() override { signedIn_ = false; }

    void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                             ConflictStrategy strategy, OpenCompletion completion) override;
    void ReadBinaryData(const SavedGameMetadata& game, ReadCompletion completion) override;
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update, Bytes data,
                      OpenCompletion completion) override;
    void Delete(const SavedGameMetadata& game) override;

    void ReportProgress(const std::string& achievementId, double progress,
                        std::function<void(bool)> completion) override;
    void ReportScore(std::int64_t score, const std::string& boardId,
                     std::function<void(bool)> completion) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;

    // The open screen, if any. CloseOverlay closes it and says whether there was one (Back does it).
    engine::GameObject* overlay() const { return overlay_.get(); }
    bool CloseOverlay();

    // The account this device signs in with, or nullopt (the stand-in store sells to it too).
    const std::optional<std::string>& account() const { return account_; }
    // Switches the signed-in account (tests; the desktop has no account picker).
    void SetAccount(std::optional<std::string> account);
    static CloudStore Store();

    // Delays of the answers, in real seconds.
    static constexpr float kSignInDelay = 0.25f;
    static constexpr float kStorageDelay = 0.05f;

private:
    bool Usable(const SavedGameMetadata& game) const;
    void ShowOverlay(engine::GameObject* root);

    ServiceQueue& queue_;
    std::optional<std::string> account_;
    bool savedGames_ = false;
    bool activated_ = false;
    bool signedIn_ = false;
    std::int64_t nextHandle_ = 1;
    engine::ObjectRef<engine::GameObject> overlay_;
};
