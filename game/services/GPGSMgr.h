#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/core/Routine.h"
#include "engine/render/PixelImage.h"
#include "game/run/Singleton.h"

// The game's one entry point to the games services (GamesSdk::Current()): sign-in and the account
// guard on resume, the profile, the cloud copy of the player record (the saved game "game_data"),
// achievements and the leaderboard. Every answer reaches its caller on the frame loop's thread.
//
// Cloud operations each keep their own result and bytes, so a write started while the boot's read
// runs never changes what that read returns. The shared fields below still tell the latest outcome.
class GPGSMgr : public engine::Cloneable<GPGSMgr, Singleton<GPGSMgr>> {
public:
    using Bytes = std::vector<std::uint8_t>;

    std::function<void(bool)> onLogin;  // the callback of Login() without arguments
    std::string mUserID;                // the id read right after the last successful sign-in
    bool mOldIsLogin = false;           // a sign-in has succeeded in this program run
    bool mIsInitialized = false;
    bool mIsProcessLogin = false;
    bool onSuccess = false;  // the result of the latest cloud operation to finish
    Bytes mCloudData;        // the bytes last read from the cloud, or last handed in for writing
    static inline const std::string m_saveFileName = "game_data";

    // A cloud read or write is under way.
    bool _isProcessing() const { return mRunningCloudOperations > 0; }

    // Configures and activates the SDK, once.
    void Initialize();
    // Starts a sign-in; cbLogin receives the result. Ignored (cbLogin never called) while one runs.
    void Login(std::function<void(bool)> cbLogin);
    void Login();
    bool IsLogin() const;
    // Signs out when signed in; mUserID and mOldIsLogin stay.
    void Logout();
    // The signed-in account's id, empty when signed out.
    std::string GetUserID() const;
    std::string GetUserName() const;
    // The account's picture when signed in, else a blank 4 x 4 picture.
    engine::PixelImage GetProfileImage() const;
    std::string GetEmail() const;

    // Reads the saved game; afterLoadAction gets success and the bytes. Signed out: false at once. While
    // another cloud operation runs the request is ignored (the boot is the only reader).
    void LoadFromCloud(std::function<void(bool, Bytes)> afterLoadAction);
    // Writes the bytes to the saved game; afterSaveAction (may be empty) gets success. Signed out: false
    // at once. Never refused, never waits for another operation.
    void SaveToCloud(Bytes dataToSave, std::function<void(bool)> afterSaveAction);
    // Deletes the saved game; nothing is reported.
    void DeleteGameData();

    // Reports progress (a percentage; 100 unlocks) on an achievement; signed out it is only logged.
    void Achievement(const std::string& achieveID, double progress);
    void ShowAchievement();
    // Posts a score when signed in (callback gets the result); signed out nothing happens at all.
    void PostingLeaderboard(std::int64_t score, const std::string& board, std::function<void(bool)> callback);
    // Both open the screen of all leaderboards.
    void ShowLeaderboard();
    void ShowLeaderboard(const std::string& boardId);

    void OnApplicationPause(bool paused) override;
    // Keeps answering while the app quits: the save on quit still writes to the cloud through it.
    void OnApplicationQuit() override {}

private:
    struct CloudOperation {
        bool processing = true;
        bool success = false;
        Bytes data;
    };

    engine::Routine Co_Login(std::function<void(bool)> cbLogin);
    engine::Routine Co_LoadFromCloud(std::shared_ptr<CloudOperation> op,
                                     std::function<void(bool, Bytes)> afterLoadAction);
    engine::Routine Co_SaveToCloud(std::shared_ptr<CloudOperation> op,
                                   std::function<void(bool)> afterSaveAction);
    engine::Routine Co_Check_GPGS();
    // Ends an operation: its own result, then the shared fields.
    void Finish(CloudOperation& op, bool success);

    int mRunningCloudOperations = 0;
    engine::Coroutine mCheckRoutine;
};
