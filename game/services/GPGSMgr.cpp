/*
 * Turns the callbacks of GamesSdk into requests that finish on the manager's coroutines. For a
 * cloud request, nested SDK callbacks record the outcome in a shared CloudOperation through
 * Finish, while the coroutine polls it at the end of each frame and then calls the caller's
 * action. Sign-in stores mUserID and mOldIsLogin, which the check started on resume compares with
 * the SDK's present state. Sign-in and cloud callbacks hold the manager through an ObjectRef,
 * because an answer can arrive after it is gone.
 */
#include "game/services/GPGSMgr.h"

#include <fmt/format.h>

#include "engine/core/ObjectRef.h"
#include "game/data/UserData.h"
#include "game/run/GLog.h"
#include "game/run/GameManager.h"
#include "game/services/GamesSdk.h"

using namespace engine;

namespace {

constexpr float kFirstLoginWait = 0.04f;
constexpr float kAccountCheckWait = 0.1f;

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void GPGSMgr::Initialize() {
    // Later calls leave the active SDK alone. The configuration has to be handed over before
    // Activate, with saved games enabled for the cloud methods.
    if (mIsInitialized) return;
    GamesSdk& sdk = GamesSdk::Current();
    GamesSdk::ClientConfiguration configuration;
    configuration.savedGamesEnabled = true;
    sdk.InitializeInstance(configuration);
    sdk.SetDebugLogEnabled(false);
    sdk.Activate();
    mIsInitialized = true;
}

void GPGSMgr::Login(std::function<void(bool)> cbLogin) {
    if (mIsProcessLogin) return;
    StartCoroutine(Co_Login(std::move(cbLogin)));
}

void GPGSMgr::Login() {
    Login(onLogin);
}

Routine GPGSMgr::Co_Login(std::function<void(bool)> cbLogin) {
    if (!mIsInitialized) {
        Initialize();
        co_await WaitForSeconds(kFirstLoginWait);
    }
    mIsProcessLogin = true;
    ObjectRef<GPGSMgr> self(this);
    GamesSdk::Current().Authenticate([self, cbLogin = std::move(cbLogin)](bool isLogin) {
        // Runs before the fields below change: inside cbLogin, mUserID is still the old id and
        // another Login is ignored because mIsProcessLogin is still set. The manager is looked up
        // afterwards, so a callback that destroys it does no harm here.
        if (cbLogin) cbLogin(isLogin);
        GPGSMgr* me = self.get();
        if (!me) return;
        if (isLogin) {
            me->mOldIsLogin = true;
            me->mUserID = GamesSdk::Current().UserId();
        }
        me->mIsProcessLogin = false;
    });
}

bool GPGSMgr::IsLogin() const {
    // Asks the SDK each time; mOldIsLogin only tells that a sign-in once succeeded, not that it
    // still holds.
    return GamesSdk::Current().IsAuthenticated();
}

void GPGSMgr::Logout() {
    if (IsLogin()) GamesSdk::Current().SignOut();
}

std::string GPGSMgr::GetUserID() const {
    return IsLogin() ? GamesSdk::Current().UserId() : std::string();
}

std::string GPGSMgr::GetUserName() const {
    return IsLogin() ? GamesSdk::Current().UserName() : std::string();
}

PixelImage GPGSMgr::GetProfileImage() const {
    if (IsLogin()) {
        PixelImage image = GamesSdk::Current().UserImage();
        // A signed-in account without a picture falls through to the blank one as well.
        if (!image.empty()) return image;
    }
    return PixelImage(4, 4);
}

std::string GPGSMgr::GetEmail() const {
    return GamesSdk::Current().Email();
}

void GPGSMgr::Finish(CloudOperation& op, bool success) {
    op.success = success;
    // Lets the waiting coroutine leave its loop at its next check. The count, not a flag, keeps
    // _isProcessing() right when operations overlap: with a read and a save running it is 2, the
    // first to finish makes it 1, and only the second clears it.
    op.processing = false;
    onSuccess = success;
    if (mRunningCloudOperations > 0) --mRunningCloudOperations;
}

void GPGSMgr::LoadFromCloud(std::function<void(bool, Bytes)> afterLoadAction) {
    if (!IsLogin()) {
        // The bytes passed with false are whatever was held last, so the caller must test the
        // flag, not whether there are bytes.
        if (afterLoadAction) afterLoadAction(false, mCloudData);
        return;
    }
    if (_isProcessing()) return;
    // Shared by the coroutine and the SDK callbacks, so it lives until the last of them lets go.
    auto op = std::make_shared<CloudOperation>();
    op->data = mCloudData;  // a failed read hands back what was held before
    StartCoroutine(Co_LoadFromCloud(std::move(op), std::move(afterLoadAction)));
}

Routine GPGSMgr::Co_LoadFromCloud(std::shared_ptr<CloudOperation> op,
                                  std::function<void(bool, Bytes)> afterLoadAction) {
    onSuccess = false;
    // Counted before the SDK is called, so that even an answer given inside the call finds its
    // operation counted.
    ++mRunningCloudOperations;
    GLog::Log("Loading game progress from the cloud.");
    ObjectRef<GPGSMgr> self(this);
    GamesSdk::Current().OpenWithAutomaticConflictResolution(
        m_saveFileName, GamesSdk::DataSource::ReadCacheOrNetwork,
        GamesSdk::ConflictStrategy::UseMostRecentlySaved,
        [self, op](GamesSdk::SavedGameStatus status, GamesSdk::SavedGameMetadata game) {
            GPGSMgr* me = self.get();
            if (!me) return;
            if (status != GamesSdk::SavedGameStatus::Success) {
                me->Finish(*op, false);
                GLog::Log(fmt::format("Cloud Load Error1 : {}", GamesSdk::StatusName(status)));
                return;
            }
            GamesSdk::Current().ReadBinaryData(
                game, [self, op](GamesSdk::SavedGameStatus readStatus, Bytes bytes) {
                    // Looked up again, since the manager may have gone between the open and the
                    // read.
                    GPGSMgr* me = self.get();
                    if (!me) return;
                    if (readStatus != GamesSdk::SavedGameStatus::Success) {
                        me->Finish(*op, false);
                        GLog::Log(fmt::format("Cloud Load Error2 : {}", GamesSdk::StatusName(readStatus)));
                    } else if (bytes.empty()) {
                        // A read that succeeds with no bytes counts as a failure, so an empty
                        // saved game never replaces mCloudData.
                        me->Finish(*op, false);
                        GLog::Log("Cloud Data is None.");
                    } else {
                        // Copy first, then move: in the other order mCloudData would receive the
                        // emptied vector.
                        me->mCloudData = bytes;
                        op->data = std::move(bytes);
                        me->Finish(*op, true);
                        GLog::Log("Cloud Load Success.");
                    }
                });
        });
    while (op->processing) co_await EndOfFrame();
    if (afterLoadAction) afterLoadAction(op->success, op->data);
}

void GPGSMgr::SaveToCloud(Bytes dataToSave, std::function<void(bool)> afterSaveAction) {
    GLog::Log("=========== Data Save Cloud Start ===========");
    if (!IsLogin()) {
        if (afterSaveAction) afterSaveAction(false);
        return;
    }
    auto op = std::make_shared<CloudOperation>();
    op->data = std::move(dataToSave);
    StartCoroutine(Co_SaveToCloud(std::move(op), std::move(afterSaveAction)));
}

Routine GPGSMgr::Co_SaveToCloud(std::shared_ptr<CloudOperation> op,
                                std::function<void(bool)> afterSaveAction) {
    // Set before the write is known to succeed, so after a failed save a failed or signed-out load
    // hands back these bytes.
    mCloudData = op->data;
    onSuccess = false;
    ++mRunningCloudOperations;
    GLog::Log("Saving game progress from the cloud.");
    ObjectRef<GPGSMgr> self(this);
    // Conflicting copies are settled by longest playtime here, but by the most recent save when
    // loading or deleting.
    GamesSdk::Current().OpenWithAutomaticConflictResolution(
        m_saveFileName, GamesSdk::DataSource::ReadCacheOrNetwork,
        GamesSdk::ConflictStrategy::UseLongestPlaytime,
        [self, op](GamesSdk::SavedGameStatus status, GamesSdk::SavedGameMetadata game) {
            GPGSMgr* me = self.get();
            if (!me) return;
            if (status != GamesSdk::SavedGameStatus::Success) {
                me->Finish(*op, false);
                GLog::Log(fmt::format("Cloud Save Error1 : {}", GamesSdk::StatusName(status)));
                return;
            }
            GamesSdk::Current().CommitUpdate(
                game, GamesSdk::SavedGameMetadataUpdate{}, op->data,
                [self, op](GamesSdk::SavedGameStatus commitStatus, GamesSdk::SavedGameMetadata) {
                    GPGSMgr* me = self.get();
                    if (!me) return;
                    const bool ok = commitStatus == GamesSdk::SavedGameStatus::Success;
                    me->Finish(*op, ok);
                    if (ok)
                        GLog::Log("Cloud Save Success.");
                    else
                        GLog::Log(fmt::format("Cloud Save Error2 : {}", GamesSdk::StatusName(commitStatus)));
                });
        });
    while (op->processing) co_await EndOfFrame();
    if (afterSaveAction) afterSaveAction(op->success);
}

void GPGSMgr::DeleteGameData() {
    // Delete needs the metadata that only a successful open provides. The deletion is not counted
    // as a running operation, and mCloudData keeps its bytes.
    GamesSdk::Current().OpenWithAutomaticConflictResolution(
        m_saveFileName, GamesSdk::DataSource::ReadCacheOrNetwork,
        GamesSdk::ConflictStrategy::UseMostRecentlySaved,
        [](GamesSdk::SavedGameStatus status, GamesSdk::SavedGameMetadata game) {
            if (status == GamesSdk::SavedGameStatus::Success) GamesSdk::Current().Delete(game);
        });
}

void GPGSMgr::Achievement(const std::string& achieveID, double progress) {
    if (!IsLogin()) {
        GLog::Log("Authenticated Fail.");
        return;
    }
    // achieveID is captured by copy because the caller's string may be gone when the answer
    // arrives.
    GamesSdk::Current().ReportProgress(achieveID, progress, [achieveID](bool ok) {
        GLog::Log(fmt::format("Achievement - {0} : {1}", achieveID, TrueFalse(ok)));
    });
}

void GPGSMgr::ShowAchievement() {
    GamesSdk::Current().ShowAchievementsUI();
}

void GPGSMgr::PostingLeaderboard(std::int64_t score, const std::string& board,
                                 std::function<void(bool)> callback) {
    if (!IsLogin()) return;
    GamesSdk::Current().ReportScore(score, board, std::move(callback));
}

void GPGSMgr::ShowLeaderboard() {
    GamesSdk::Current().ShowLeaderboardUI();
}

void GPGSMgr::ShowLeaderboard(const std::string& /*boardId*/) {
    ShowLeaderboard();
}

void GPGSMgr::OnApplicationPause(bool paused) {
    if (paused) return;
    // Pausing and resuming again within the wait leaves one check, timed from the latest resume.
    if (mCheckRoutine) StopCoroutine(mCheckRoutine);
    mCheckRoutine = StartCoroutine(Co_Check_GPGS());
}

Routine GPGSMgr::Co_Check_GPGS() {
    co_await WaitForSeconds(kAccountCheckWait);
    // Signed in, the id must equal the stored one: "a" at sign-in and "b" now is a change. Signed
    // out, it is a change only if a sign-in had succeeded, so a player who never signed in carries
    // on. Logout keeps mOldIsLogin, so a resume after it counts as a change too.
    const bool changed = IsLogin() ? GamesSdk::Current().UserId() != mUserID : mOldIsLogin;
    if (!changed) co_return;
    GLog::Log("[GPGS] the signed-in account changed while away; the game ends without saving");
    // GameManager is preferred, and UserData takes over where none exists; with neither, only the
    // log line results. Passing false matters because a cloud save made now would go to whichever
    // account is signed in.
    if (auto* game = FindObjectOfType<GameManager>())
        game->QuitGame(false);
    else if (auto* user = UserData::Instance())
        user->QuitGame(false);
}
