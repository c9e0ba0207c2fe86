/*
 * Answers sign-in, saved-game, achievement and leaderboard calls from local files, using the
 * configured account as the player. Most requests are posted to the service queue with a delay,
 * and their checks run when the callback runs, so a change of account in between is taken into
 * account. Authenticate must succeed before files are opened or progress and scores are stored,
 * and saved games also need InitializeInstance to have enabled them. The queued callbacks hold
 * this, so the object must outlive them. The two result screens share one overlay slot.
 */
#include "game/services/desktop/DesktopGamesSdk.h"

#include <functional>

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "game/services/GPGSIds.h"
#include "game/services/desktop/AchievementsOverlay.h"
#include "game/services/desktop/LeaderboardOverlay.h"
#include "game/services/desktop/ServiceQueue.h"

using namespace engine;

DesktopGamesSdk::DesktopGamesSdk(ServiceQueue& queue, std::optional<std::string> account)
    : queue_(queue), account_(std::move(account)) {
    // An unusable name is dropped here, so the code below can use account_ as a folder name
    // without checking it again.
    if (account_ && !CloudStore::ValidName(*account_)) {
        Debug::LogWarning("[games] \"" + *account_ + "\" is not a usable account name; nobody can sign in");
        account_.reset();
    }
}

// Built afresh for each use, which costs little because a store holds only its root path.
CloudStore DesktopGamesSdk::Store() {
    return CloudStore(Application::persistentDataPath() + "/cloud");
}

void DesktopGamesSdk::SetAccount(std::optional<std::string> account) {
    if (account && !CloudStore::ValidName(*account)) account.reset();
    account_ = std::move(account);
    // Changing the account signs the player out, even when the name is the same; Authenticate has
    // to run again.
    signedIn_ = false;
}

void DesktopGamesSdk::InitializeInstance(const ClientConfiguration& configuration) {
    savedGames_ = configuration.savedGamesEnabled;
}

void DesktopGamesSdk::Authenticate(std::function<void(bool)> completion) {
    queue_.Post(kSignInDelay, [this, completion = std::move(completion)] {
        // Read when the delay is over, so an account set while sign-in was pending is the one that
        // counts. Without an account the completion gets false.
        signedIn_ = account_.has_value();
        if (completion) completion(signedIn_);
    });
}

std::string DesktopGamesSdk::UserId() const {
    return signedIn_ && account_ ? *account_ : std::string();
}

std::string DesktopGamesSdk::UserName() const {
    return UserId();
}

std::string DesktopGamesSdk::Email() const {
    return account_ ? *account_ + "@localhost" : std::string();
}

PixelImage DesktopGamesSdk::UserImage() const {
    if (!signedIn_ || !account_) return {};
    // A disc in a colour of the account's own.
    const std::size_t h = std::hash<std::string>{}(*account_);
    // Each channel takes different bits of the hash and lies between 80 and 239, so it fits a byte
    // and the colour is never very dark.
    const Rgba8 colour{static_cast<std::uint8_t>(80 + h % 160),
                       static_cast<std::uint8_t>(80 + (h >> 8) % 160),
                       static_cast<std::uint8_t>(80 + (h >> 16) % 160), 255};
    PixelImage image(64, 64);
    // The centre of 64 pixels lies at 31.5, between the two middle ones. In row 31, column 0 is
    // 31.5 away and stays outside the radius of 31, while column 1 is 30.5 away and is filled.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((x - 31.5f) * (x - 31.5f) + (y - 31.5f) * (y - 31.5f) <= 31.f * 31.f) image.at(x, y) = colour;
    return image;
}

// Callers must test this before using *account_, since it also proves that an account is set.
bool DesktopGamesSdk::Usable(const SavedGameMetadata& game) const {
    return signedIn_ && account_ && savedGames_ && game.isOpen && CloudStore::ValidName(game.filename);
}

void DesktopGamesSdk::OpenWithAutomaticConflictResolution(const std::string& filename, DataSource,
                                                          ConflictStrategy, OpenCompletion completion) {
    // One device, one copy: there is never a conflict to resolve.
    queue_.Post(kStorageDelay, [this, filename, completion = std::move(completion)] {
        // The metadata starts as not open with handle 0, and a failed open hands it back like
        // that, so Usable later refuses it.
        SavedGameMetadata game{filename, false, 0};
        SavedGameStatus status = SavedGameStatus::Success;
        // Sign-in is tested first, so a signed-out player gets the authentication error even when
        // the filename is bad too.
        if (!signedIn_ || !account_)
            status = SavedGameStatus::AuthenticationError;
        else if (!savedGames_ || !CloudStore::ValidName(filename))
            status = SavedGameStatus::BadInputError;
        // Each successful open takes the next handle number; failures use none up.
        if (status == SavedGameStatus::Success) game = SavedGameMetadata{filename, true, nextHandle_++};
        if (completion) completion(status, game);
    });
}

void DesktopGamesSdk::ReadBinaryData(const SavedGameMetadata& game, ReadCompletion completion) {
    queue_.Post(kStorageDelay, [this, game, completion = std::move(completion)] {
        // Checked when the callback runs: signing out after the open makes the read fail with
        // BadInputError.
        if (!Usable(game)) {
            if (completion) completion(SavedGameStatus::BadInputError, {});
            return;
        }
        Bytes bytes;
        std::string error;
        // A save that was never written is no failure here: it reaches the completion as Success
        // with no bytes.
        if (!Store().ReadSavedGame(*account_, game.filename, bytes, error)) {
            Debug::LogWarning("[games] " + error);
            if (completion) completion(SavedGameStatus::InternalError, {});
            return;
        }
        if (completion) completion(SavedGameStatus::Success, std::move(bytes));
    });
}

void DesktopGamesSdk::CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate&, Bytes data,
                                   OpenCompletion completion) {
    // The bytes are moved into the callback, so they stay available until the delayed write.
    queue_.Post(kStorageDelay, [this, game, data = std::move(data), completion = std::move(completion)] {
        if (!Usable(game)) {
            if (completion) completion(SavedGameStatus::BadInputError, game);
            return;
        }
        std::string error;
        if (!Store().WriteSavedGame(*account_, game.filename, data, error)) {
            Debug::LogWarning("[games] " + error);
            if (completion) completion(SavedGameStatus::InternalError, game);
            return;
        }
        // The metadata goes back unchanged and still open, so further reads and commits can use
        // it.
        if (completion) completion(SavedGameStatus::Success, game);
    });
}

// Runs at once instead of through the queue, and metadata that is not usable is ignored without a
// report.
void DesktopGamesSdk::Delete(const SavedGameMetadata& game) {
    if (Usable(game)) Store().DeleteSavedGame(*account_, game.filename);
}

void DesktopGamesSdk::ReportProgress(const std::string& achievementId, double progress,
                                     std::function<void(bool)> completion) {
    queue_.Post(kStorageDelay, [this, achievementId, progress, completion = std::move(completion)] {
        bool ok = false;
        // A signed-out report completes with false and logs nothing; the warning is kept for
        // storage errors.
        if (signedIn_ && account_) {
            std::string error;
            ok = Store().ReportProgress(*account_, achievementId, progress, error);
            if (!ok) Debug::LogWarning("[games] " + error);
        }
        if (completion) completion(ok);
    });
}

void DesktopGamesSdk::ReportScore(std::int64_t score, const std::string& boardId,
                                  std::function<void(bool)> completion) {
    queue_.Post(kStorageDelay, [this, score, boardId, completion = std::move(completion)] {
        bool ok = false;
        if (signedIn_ && account_) {
            std::string error;
            ok = Store().ReportScore(*account_, boardId, score, error);
            if (!ok) Debug::LogWarning("[games] " + error);
        }
        if (completion) completion(ok);
    });
}

void DesktopGamesSdk::ShowOverlay(GameObject* root) {
    // The old overlay is closed before its reference is overwritten, otherwise nothing here could
    // close it any more.
    CloseOverlay();
    overlay_ = ObjectRef<GameObject>(root);
}

bool DesktopGamesSdk::CloseOverlay() {
    GameObject* open = overlay_.get();
    if (!open) return false;
    Destroy(open);
    // Cleared along with the destroy request, so a second call returns false instead of destroying
    // the same object twice.
    overlay_ = {};
    return true;
}

void DesktopGamesSdk::ShowAchievementsUI() {
    // Empty when signed out; the screen then opens with no progress and the store is not asked.
    const std::string account = UserId();
    ShowOverlay(AchievementsOverlay::Open(
        account, account.empty() ? std::map<std::string, double>{} : Store().Achievements(account)));
}

void DesktopGamesSdk::ShowLeaderboardUI() {
    // The scores cover all local accounts and are shown even when nobody is signed in; the user id
    // is then empty.
    ShowOverlay(LeaderboardOverlay::Open(UserId(), Store().Scores(GPGSIds::leaderboard_scorerank)));
}
