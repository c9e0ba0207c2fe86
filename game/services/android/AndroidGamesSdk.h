#pragma once

#include <jni.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/platform/android/GlobalRef.h"
#include "engine/platform/android/JavaClass.h"
#include "game/services/GamesSdk.h"
#include "game/services/android/PlayTasks.h"

// GamesSdk on Google Play Games Services v2, over JNI. Every answer comes through PlayTasks, on the
// frame loop's thread at a later drain, never inside the call that asked; a Java exception on the way
// is logged and answered as the SDK's failure (false, InternalError). Made on the frame loop's thread
// after jni::JavaVm::Init and PlayTasks::Init; when the package lacks a class or method, every answer is
// a failure.
//
// v2 differs from the interface in a few places, each answered as the nearest thing: sign-in asks
// silently first and shows the sign-in screen only when that fails; there is no sign-out (SignOut
// forgets the player until the next sign-in), no e-mail and no picture here (empty); the data source
// of an open is the SDK's own choice; a conflict left over by the automatic resolution is resolved by
// the same rule (the later or the longer-played version); an opened saved game is closed by the read,
// commit or delete that uses it, so its handle serves once; only a whole achievement (100) is reported.
class AndroidGamesSdk : public GamesSdk {
public:
    AndroidGamesSdk();
    ~AndroidGamesSdk() override;
    AndroidGamesSdk(const AndroidGamesSdk&) = delete;
    AndroidGamesSdk& operator=(const AndroidGamesSdk&) = delete;

    bool ok() const { return ok_; }

    void InitializeInstance(const ClientConfiguration& configuration) override;
    void SetDebugLogEnabled(bool) override {}
    void Activate() override {}
    void Authenticate(std::function<void(bool)> completion) override;
    bool IsAuthenticated() const override { return signedIn_; }
    std::string UserId() const override { return signedIn_ ? playerId_ : std::string(); }
    std::string UserName() const override { return signedIn_ ? playerName_ : std::string(); }
    engine::PixelImage UserImage() const override { return {}; }
    std::string Email() const override { return {}; }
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

    // Answers still waited for (a sign-in or a saved game whose task has not completed).
    std::size_t pendingAnswers() const { return PlayTasks::pending(this); }
    std::size_t openSavedGames() const { return snapshots_.size(); }

    // Request codes of the platform's screens, started for a result.
    static constexpr jint kAchievementsRequest = 9001;
    static constexpr jint kLeaderboardsRequest = 9002;
    // Rounds of conflict resolution before an open gives up.
    static constexpr int kConflictRounds = 3;

private:
    struct Ids {
        engine::jni::JavaClass playGames, playGamesSdk, signInClient, authResult, playersClient, player,
            snapshotsClient, dataOrConflict, snapshotConflict, snapshot, contents, metadata, metadataChange,
            achievementsClient, leaderboardsClient, activity;
        jmethodID getSignInClient = nullptr, getPlayersClient = nullptr, getSnapshotsClient = nullptr,
                  getAchievementsClient = nullptr, getLeaderboardsClient = nullptr, initialize = nullptr;
        jmethodID isAuthenticated = nullptr, signIn = nullptr, resultIsAuthenticated = nullptr;
        jmethodID getCurrentPlayer = nullptr, getPlayerId = nullptr, getDisplayName = nullptr;
        jmethodID open = nullptr, commitAndClose = nullptr, discardAndClose = nullptr,
                  deleteSnapshot = nullptr, resolveConflict = nullptr;
        jmethodID isConflict = nullptr, getData = nullptr, getConflict = nullptr;
        jmethodID getConflictId = nullptr, getServerSnapshot = nullptr, getConflictingSnapshot = nullptr;
        jmethodID getMetadata = nullptr, getContents = nullptr, readFully = nullptr, writeBytes = nullptr;
        jmethodID lastModified = nullptr, playedTime = nullptr;
        jmethodID unlockImmediate = nullptr, getAchievementsIntent = nullptr;
        jmethodID submitScoreImmediate = nullptr, getAllLeaderboardsIntent = nullptr;
        jmethodID startActivityForResult = nullptr;
        engine::jni::GlobalRef emptyChange;
        jint policyMostRecent = 0, policyLongestPlaytime = 0;
    };

    // A Play Games client of this activity (a local reference), or null (logged).
    jobject Client(JNIEnv* env, jmethodID getter, const char* what) const;
    void AskSignIn(bool silently, std::function<void(bool)> completion);
    void FetchPlayer(std::function<void(bool)> completion);
    void Opened(PlayTasks::Outcome outcome, const std::string& filename, ConflictStrategy strategy, int round,
                OpenCompletion completion);
    void ShowIntent(jmethodID clientGetter, jmethodID intentGetter, jint requestCode, const char* what);
    SavedGameStatus StatusOf(const PlayTasks::Outcome& outcome) const;
    // Answers at the next drain, never inside the call.
    void Later(std::function<void()> answer) const;
    void Refuse(std::function<void(bool)> completion) const;

    Ids ids_;
    bool ok_ = false;
    bool savedGames_ = false;
    bool initialized_ = false;
    bool signedIn_ = false;
    std::string playerId_;
    std::string playerName_;
    std::unordered_map<std::int64_t, engine::jni::GlobalRef> snapshots_;
    std::int64_t nextHandle_ = 1;
};
