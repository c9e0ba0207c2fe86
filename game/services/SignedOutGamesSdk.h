#pragma once

#include "game/services/GamesSdk.h"

// Games services where nobody can sign in: a sign-in answers false, saved games fail with an
// authentication error and reports fail, each at once. Current until a real implementation installs
// itself, so code and tests that never set one up stay signed out.
class SignedOutGamesSdk : public GamesSdk {
public:
    void InitializeInstance(const ClientConfiguration&) override {}
    void SetDebugLogEnabled(bool) override {}
    void Activate() override {}
    void Authenticate(std::function<void(bool)> completion) override;
    bool IsAuthenticated() const override { return false; }
    std::string UserId() const override { return {}; }
    std::string UserName() const override { return {}; }
    engine::PixelImage UserImage() const override { return {}; }
    std::string Email() const override { return {}; }
    void SignOut() override {}
    void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource, ConflictStrategy,
                                             OpenCompletion completion) override;
    void ReadBinaryData(const SavedGameMetadata&, ReadCompletion completion) override;
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate&, Bytes,
                      OpenCompletion completion) override;
    void Delete(const SavedGameMetadata&) override {}
    void ReportProgress(const std::string&, double, std::function<void(bool)> completion) override;
    void ReportScore(std::int64_t, const std::string&, std::function<void(bool)> completion) override;
    void ShowAchievementsUI() override {}
    void ShowLeaderboardUI() override {}
};
