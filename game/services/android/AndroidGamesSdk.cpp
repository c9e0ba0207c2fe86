/*
 * Signs the player in and handles saved games, achievements and leaderboards with Google Play
 * Games over JNI. The constructor fills ids_ with Java classes and method ids, and ok_ records
 * whether they were found. A typical request gets a client through Client, calls a method that
 * returns a Task, and gives it to PlayTasks::Listen, whose callback answers the caller; requests
 * refused up front are answered through Later. A saved game must be opened first: Opened stores
 * its snapshot in snapshots_ under a handle, and reading, committing or deleting takes it out, so
 * one open serves one of these.
 */
#include "game/services/android/AndroidGamesSdk.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/platform/android/JavaError.h"
#include "engine/platform/android/JavaStrings.h"
#include "engine/platform/android/JavaVm.h"
#include "engine/platform/android/LocalFrame.h"
#include "engine/platform/android/MainThreadQueue.h"

using namespace engine;
using namespace engine::jni;

namespace {
constexpr const char* kTask = "Lcom/google/android/gms/tasks/Task;";
constexpr const char* kSnapshot = "Lcom/google/android/gms/games/snapshot/Snapshot;";

// Builds a method descriptor from its argument and result types: "Ljava/lang/String;J" with kTask
// gives "(Ljava/lang/String;J)Lcom/google/android/gms/tasks/Task;". The result is a temporary, so
// its c_str() may be used only within the same full expression, as the lookups below do.
std::string Sig(const char* args, const char* result) {
    return std::string("(") + args + ")" + result;
}
}  // namespace

AndroidGamesSdk::AndroidGamesSdk() {
    JNIEnv* env = JavaVm::Env();
    // The requests rest on Play services tasks, so without PlayTasks the lookups are skipped and
    // ok_ is not set.
    if (!env || !PlayTasks::Init(env)) return;
    LocalFrame frame(env, 32);
    Ids& i = ids_;
    const std::string fromActivity = "(Landroid/app/Activity;)Lcom/google/android/gms/games/";
    i.playGames = JavaClass(env, "com/google/android/gms/games/PlayGames");
    i.getSignInClient =
        i.playGames.StaticMethod(env, "getGamesSignInClient", (fromActivity + "GamesSignInClient;").c_str());
    i.getPlayersClient =
        i.playGames.StaticMethod(env, "getPlayersClient", (fromActivity + "PlayersClient;").c_str());
    i.getSnapshotsClient =
        i.playGames.StaticMethod(env, "getSnapshotsClient", (fromActivity + "SnapshotsClient;").c_str());
    i.getAchievementsClient = i.playGames.StaticMethod(env, "getAchievementsClient",
                                                       (fromActivity + "AchievementsClient;").c_str());
    i.getLeaderboardsClient = i.playGames.StaticMethod(env, "getLeaderboardsClient",
                                                       (fromActivity + "LeaderboardsClient;").c_str());
    i.playGamesSdk = JavaClass(env, "com/google/android/gms/games/PlayGamesSdk");
    i.initialize = i.playGamesSdk.StaticMethod(env, "initialize", "(Landroid/content/Context;)V");

    i.signInClient = JavaClass(env, "com/google/android/gms/games/GamesSignInClient");
    i.isAuthenticated = i.signInClient.Method(env, "isAuthenticated", Sig("", kTask).c_str());
    i.signIn = i.signInClient.Method(env, "signIn", Sig("", kTask).c_str());
    i.authResult = JavaClass(env, "com/google/android/gms/games/AuthenticationResult");
    i.resultIsAuthenticated = i.authResult.Method(env, "isAuthenticated", "()Z");
    i.playersClient = JavaClass(env, "com/google/android/gms/games/PlayersClient");
    i.getCurrentPlayer = i.playersClient.Method(env, "getCurrentPlayer", Sig("", kTask).c_str());
    i.player = JavaClass(env, "com/google/android/gms/games/Player");
    i.getPlayerId = i.player.Method(env, "getPlayerId", "()Ljava/lang/String;");
    i.getDisplayName = i.player.Method(env, "getDisplayName", "()Ljava/lang/String;");

    i.snapshotsClient = JavaClass(env, "com/google/android/gms/games/SnapshotsClient");
    i.open = i.snapshotsClient.Method(env, "open", Sig("Ljava/lang/String;ZI", kTask).c_str());
    i.commitAndClose =
        i.snapshotsClient.Method(env, "commitAndClose",
                                 Sig("Lcom/google/android/gms/games/snapshot/Snapshot;"
                                     "Lcom/google/android/gms/games/snapshot/SnapshotMetadataChange;",
                                     kTask)
                                     .c_str());
    i.discardAndClose = i.snapshotsClient.Method(env, "discardAndClose", Sig(kSnapshot, kTask).c_str());
    i.deleteSnapshot = i.snapshotsClient.Method(
        env, "delete", Sig("Lcom/google/android/gms/games/snapshot/SnapshotMetadata;", kTask).c_str());
    i.resolveConflict = i.snapshotsClient.Method(
        env, "resolveConflict", (std::string("(Ljava/lang/String;") + kSnapshot + ")" + kTask).c_str());
    i.policyMostRecent = i.snapshotsClient.StaticInt(env, "RESOLUTION_POLICY_MOST_RECENTLY_MODIFIED");
    i.policyLongestPlaytime = i.snapshotsClient.StaticInt(env, "RESOLUTION_POLICY_LONGEST_PLAYTIME");
    // The dollar sign is the JVM's separator for a nested class; the lookup would not find the
    // class under a dot or slash.
    i.dataOrConflict = JavaClass(env, "com/google/android/gms/games/SnapshotsClient$DataOrConflict");
    i.isConflict = i.dataOrConflict.Method(env, "isConflict", "()Z");
    i.getData = i.dataOrConflict.Method(env, "getData", "()Ljava/lang/Object;");
    i.getConflict = i.dataOrConflict.Method(
        env, "getConflict", "()Lcom/google/android/gms/games/SnapshotsClient$SnapshotConflict;");
    i.snapshotConflict = JavaClass(env, "com/google/android/gms/games/SnapshotsClient$SnapshotConflict");
    i.getConflictId = i.snapshotConflict.Method(env, "getConflictId", "()Ljava/lang/String;");
    i.getServerSnapshot = i.snapshotConflict.Method(env, "getSnapshot", Sig("", kSnapshot).c_str());
    i.getConflictingSnapshot =
        i.snapshotConflict.Method(env, "getConflictingSnapshot", Sig("", kSnapshot).c_str());
    i.snapshot = JavaClass(env, "com/google/android/gms/games/snapshot/Snapshot");
    i.getMetadata =
        i.snapshot.Method(env, "getMetadata", "()Lcom/google/android/gms/games/snapshot/SnapshotMetadata;");
    i.getContents = i.snapshot.Method(env, "getSnapshotContents",
                                      "()Lcom/google/android/gms/games/snapshot/SnapshotContents;");
    i.contents = JavaClass(env, "com/google/android/gms/games/snapshot/SnapshotContents");
    i.readFully = i.contents.Method(env, "readFully", "()[B");
    i.writeBytes = i.contents.Method(env, "writeBytes", "([B)Z");
    i.metadata = JavaClass(env, "com/google/android/gms/games/snapshot/SnapshotMetadata");
    i.lastModified = i.metadata.Method(env, "getLastModifiedTimestamp", "()J");
    i.playedTime = i.metadata.Method(env, "getPlayedTime", "()J");
    i.metadataChange = JavaClass(env, "com/google/android/gms/games/snapshot/SnapshotMetadataChange");
    // CommitUpdate passes this constant, as commitAndClose takes a change object even when the
    // metadata stays as it is.
    i.emptyChange = i.metadataChange.StaticObject(
        env, "EMPTY_CHANGE", "Lcom/google/android/gms/games/snapshot/SnapshotMetadataChange;");

    i.achievementsClient = JavaClass(env, "com/google/android/gms/games/AchievementsClient");
    // The Immediate variants return a Task that can be listened to, while plain unlock and
    // submitScore return nothing, so the caller could not be told the result.
    i.unlockImmediate =
        i.achievementsClient.Method(env, "unlockImmediate", Sig("Ljava/lang/String;", kTask).c_str());
    i.getAchievementsIntent =
        i.achievementsClient.Method(env, "getAchievementsIntent", Sig("", kTask).c_str());
    i.leaderboardsClient = JavaClass(env, "com/google/android/gms/games/LeaderboardsClient");
    i.submitScoreImmediate =
        i.leaderboardsClient.Method(env, "submitScoreImmediate", Sig("Ljava/lang/String;J", kTask).c_str());
    i.getAllLeaderboardsIntent =
        i.leaderboardsClient.Method(env, "getAllLeaderboardsIntent", Sig("", kTask).c_str());
    i.activity = JavaClass(env, "android/app/Activity");
    i.startActivityForResult =
        i.activity.Method(env, "startActivityForResult", "(Landroid/content/Intent;I)V");

    // One missing class turns the whole service off, even for features that do not use it. The
    // activity is needed too, since the clients are made from it and the screens are started from
    // it.
    ok_ = JavaVm::activity() && i.playGames.ok() && i.playGamesSdk.ok() && i.signInClient.ok() &&
          i.authResult.ok() && i.playersClient.ok() && i.player.ok() && i.snapshotsClient.ok() &&
          i.dataOrConflict.ok() && i.snapshotConflict.ok() && i.snapshot.ok() && i.contents.ok() &&
          i.metadata.ok() && i.metadataChange.ok() && i.achievementsClient.ok() &&
          i.leaderboardsClient.ok() && i.activity.ok();
    if (!ok_) Debug::LogWarning("[games] Play Games is not available: every request answers a failure");
}

// Callbacks and posted answers are registered under this, and many capture it; both must be let go
// before the members are destroyed.
AndroidGamesSdk::~AndroidGamesSdk() {
    PlayTasks::Forget(this);
    MainThreadQueue::Get().Forget(this);
}

// Posts an answer that no task will bring, so the completion does not run inside the caller's own
// request. The entry is registered under this, which lets the destructor withdraw it.
void AndroidGamesSdk::Later(std::function<void()> answer) const {
    MainThreadQueue::Get().Post(this, std::move(answer));
}

void AndroidGamesSdk::Refuse(std::function<void(bool)> completion) const {
    Later([completion = std::move(completion)] {
        if (completion) completion(false);
    });
}

// Returns a local reference, so the caller needs a LocalFrame around it, or null when the getter
// threw. Callers that answer through a task then leave it null and still call Listen, so the
// failure reaches the completion by the usual path.
jobject AndroidGamesSdk::Client(JNIEnv* env, jmethodID getter, const char* what) const {
    jobject client = env->CallStaticObjectMethod(ids_.playGames.get(), getter, JavaVm::activity());
    if (Failed(env, std::string("PlayGames.") + what)) return nullptr;
    return client;
}

// Maps a finished task to a saved-game status. The named codes are looked up through PlayTasks
// rather than written as numbers; a code that matches none of them becomes InternalError.
GamesSdk::SavedGameStatus AndroidGamesSdk::StatusOf(const PlayTasks::Outcome& outcome) const {
    if (outcome.success) return SavedGameStatus::Success;
    if (!outcome.error.empty()) Debug::LogWarning("[games] " + outcome.error);
    const int code = outcome.statusCode;
    if (code == -1) return SavedGameStatus::InternalError;
    if (code == PlayTasks::StatusCode("TIMEOUT")) return SavedGameStatus::TimeoutError;
    if (code == PlayTasks::StatusCode("SIGN_IN_REQUIRED")) return SavedGameStatus::AuthenticationError;
    if (code == PlayTasks::StatusCode("DEVELOPER_ERROR")) return SavedGameStatus::BadInputError;
    return SavedGameStatus::InternalError;
}

// The savedGames_ flag is taken before the early return, so a repeated call can still change it.
// The SDK's own initialize runs until it has once succeeded: a throw leaves initialized_ false,
// and the next call tries again.
void AndroidGamesSdk::InitializeInstance(const ClientConfiguration& configuration) {
    savedGames_ = configuration.savedGamesEnabled;
    JNIEnv* env = JavaVm::Env();
    if (!ok_ || initialized_ || !env) return;
    env->CallStaticVoidMethod(ids_.playGamesSdk.get(), ids_.initialize, JavaVm::activity());
    initialized_ = !Failed(env, "PlayGamesSdk.initialize");
}

void AndroidGamesSdk::Authenticate(std::function<void(bool)> completion) {
    AskSignIn(true, std::move(completion));
}

// Signs in within two passes. The silent pass asks isAuthenticated; if that says no or its task
// fails, the method calls itself with silently false, which calls signIn. The second pass does not
// repeat, so a refusal there ends in completion(false). A positive answer in either pass goes on
// to FetchPlayer, which gives the final answer.
void AndroidGamesSdk::AskSignIn(bool silently, std::function<void(bool)> completion) {
    JNIEnv* env = JavaVm::Env();
    if (!ok_ || !env) {
        Refuse(std::move(completion));
        return;
    }
    LocalFrame frame(env);
    jobject task = nullptr;
    if (jobject client = Client(env, ids_.getSignInClient, "getGamesSignInClient")) {
        task = env->CallObjectMethod(client, silently ? ids_.isAuthenticated : ids_.signIn);
        if (Failed(env, silently ? "GamesSignInClient.isAuthenticated" : "GamesSignInClient.signIn"))
            task = nullptr;
    }
    PlayTasks::Listen(env, task, this, [this, silently, completion](PlayTasks::Outcome outcome) {
        bool authenticated = false;
        if (outcome.success && outcome.result) {
            JNIEnv* env = JavaVm::Env();
            authenticated = env->CallBooleanMethod(outcome.result.get(), ids_.resultIsAuthenticated);
            if (Failed(env, "AuthenticationResult.isAuthenticated")) authenticated = false;
        } else if (!outcome.error.empty()) {
            Debug::Log("[games] sign-in: " + outcome.error);
        }
        if (authenticated)
            FetchPlayer(completion);
        else if (silently)
            AskSignIn(false, completion);  // not signed in automatically: ask the player
        else {
            signedIn_ = false;
            if (completion) completion(false);
        }
    });
}

// Completes the sign-in by fetching the player's id and name. The sign-in counts only when the id
// is known: a failed task, a throw or an empty id ends in signedIn_ false and completion(false).
void AndroidGamesSdk::FetchPlayer(std::function<void(bool)> completion) {
    JNIEnv* env = JavaVm::Env();
    LocalFrame frame(env);
    jobject task = nullptr;
    if (jobject client = Client(env, ids_.getPlayersClient, "getPlayersClient")) {
        task = env->CallObjectMethod(client, ids_.getCurrentPlayer);
        if (Failed(env, "PlayersClient.getCurrentPlayer")) task = nullptr;
    }
    PlayTasks::Listen(env, task, this, [this, completion](PlayTasks::Outcome outcome) {
        bool known = false;
        if (outcome.success && outcome.result) {
            JNIEnv* env = JavaVm::Env();
            LocalFrame frame(env);
            auto id = static_cast<jstring>(env->CallObjectMethod(outcome.result.get(), ids_.getPlayerId));
            if (!Failed(env, "Player.getPlayerId") && id) {
                auto name =
                    static_cast<jstring>(env->CallObjectMethod(outcome.result.get(), ids_.getDisplayName));
                // A name that cannot be read does not undo the sign-in, unlike an id.
                if (Failed(env, "Player.getDisplayName")) name = nullptr;
                playerId_ = ToUtf8(env, id);
                playerName_ = ToUtf8(env, name);
                known = !playerId_.empty();
            }
        } else {
            Debug::LogWarning("[games] the signed-in player is unknown: " + outcome.error);
        }
        // A sign-in without a player id would leave the account checks nothing to compare.
        signedIn_ = known;
        if (completion) completion(known);
    });
}

// Starts opening a saved game; Opened finishes the job. The data source parameter is unnamed and
// has no effect here. Unless InitializeInstance enabled saved games, the request is answered with
// BadInputError and a closed game.
void AndroidGamesSdk::OpenWithAutomaticConflictResolution(const std::string& filename, DataSource,
                                                          ConflictStrategy strategy,
                                                          OpenCompletion completion) {
    JNIEnv* env = JavaVm::Env();
    if (!ok_ || !env || !savedGames_) {
        if (ok_ && !savedGames_) Debug::LogWarning("[games] saved games are not enabled");
        Later([completion, filename] {
            if (completion) completion(SavedGameStatus::BadInputError, {filename, false, 0});
        });
        return;
    }
    LocalFrame frame(env);
    jobject task = nullptr;
    if (jobject client = Client(env, ids_.getSnapshotsClient, "getSnapshotsClient")) {
        jstring name = NewJavaString(env, filename);
        if (!Failed(env, "saved game name")) {
            // Strategies other than UseLongestPlaytime fall back to the most recently modified
            // copy. Opened makes the same split when it settles a conflict itself, so the two must
            // change together.
            const jint policy = strategy == ConflictStrategy::UseLongestPlaytime ? ids_.policyLongestPlaytime
                                                                                 : ids_.policyMostRecent;
            // JNI_TRUE asks for the saved game to be created when none has this name, so opening a
            // new name is not an error.
            task = env->CallObjectMethod(client, ids_.open, name, JNI_TRUE, policy);
            if (Failed(env, "SnapshotsClient.open")) task = nullptr;
        }
    }
    PlayTasks::Listen(env, task, this, [this, filename, strategy, completion](PlayTasks::Outcome outcome) {
        Opened(std::move(outcome), filename, strategy, 0, completion);
    });
}

// Handles the result of an open and of each conflict resolution after it. A plain snapshot is
// stored and answered with a handle. A conflict is settled by choosing a side and calling
// resolveConflict, whose task brings the same kind of result back to this method with round raised
// by one. Other outcomes are answered as a failure, with isOpen false and handle 0.
void AndroidGamesSdk::Opened(PlayTasks::Outcome outcome, const std::string& filename,
                             ConflictStrategy strategy, int round, OpenCompletion completion) {
    auto answer = [&](SavedGameStatus status, SavedGameMetadata game) {
        if (completion) completion(status, std::move(game));
    };
    if (!outcome.success || !outcome.result) {
        // A task can succeed with a null result; StatusOf would call that Success, so it is turned
        // into InternalError here.
        const SavedGameStatus status = outcome.success ? SavedGameStatus::InternalError : StatusOf(outcome);
        return answer(status, {filename, false, 0});
    }
    JNIEnv* env = JavaVm::Env();
    LocalFrame frame(env, 32);
    jobject result = outcome.result.get();
    const bool conflict = env->CallBooleanMethod(result, ids_.isConflict);
    if (Failed(env, "DataOrConflict.isConflict"))
        return answer(SavedGameStatus::InternalError, {filename, false, 0});
    if (!conflict) {
        jobject snapshot = env->CallObjectMethod(result, ids_.getData);
        if (Failed(env, "DataOrConflict.getData") || !snapshot)
            return answer(SavedGameStatus::InternalError, {filename, false, 0});
        // The handle stands for the snapshot in the metadata given to the game. The count only
        // goes up, so an old handle does not reach a newer snapshot.
        const std::int64_t handle = nextHandle_++;
        // A global reference, because the local one ends with this frame while the game may read
        // or commit much later.
        snapshots_[handle] = GlobalRef(env, snapshot);
        return answer(SavedGameStatus::Success, {filename, true, handle});
    }
    // The automatic resolution left a conflict: settle it by the same rule, a few rounds at most.
    if (round >= kConflictRounds) {
        // The bound stops copies that keep conflicting from going round without end. With a limit
        // of 3, for instance, rounds 0, 1 and 2 would each settle a conflict, and one still there
        // in round 3 would end here.
        Debug::LogWarning("[games] \"" + filename + "\" still conflicts after " + std::to_string(round) +
                          " rounds");
        return answer(SavedGameStatus::InternalError, {filename, false, 0});
    }
    jobject details = env->CallObjectMethod(result, ids_.getConflict);
    if (Failed(env, "DataOrConflict.getConflict") || !details)
        return answer(SavedGameStatus::InternalError, {filename, false, 0});
    auto id = static_cast<jstring>(env->CallObjectMethod(details, ids_.getConflictId));
    if (Failed(env, "SnapshotConflict.getConflictId")) id = nullptr;
    jobject server = env->CallObjectMethod(details, ids_.getServerSnapshot);
    if (Failed(env, "SnapshotConflict.getSnapshot")) server = nullptr;
    jobject local = env->CallObjectMethod(details, ids_.getConflictingSnapshot);
    if (Failed(env, "SnapshotConflict.getConflictingSnapshot")) local = nullptr;
    if (!id || !server || !local) return answer(SavedGameStatus::InternalError, {filename, false, 0});
    const jmethodID measure =
        strategy == ConflictStrategy::UseLongestPlaytime ? ids_.playedTime : ids_.lastModified;
    // A copy whose metadata cannot be read scores -1, so it loses to one with a real time of 0 or
    // more.
    auto score = [&](jobject snapshot) -> jlong {
        jobject metadata = env->CallObjectMethod(snapshot, ids_.getMetadata);
        if (Failed(env, "Snapshot.getMetadata") || !metadata) return -1;
        const jlong value = env->CallLongMethod(metadata, measure);
        return Failed(env, "SnapshotMetadata") ? -1 : value;
    };
    // The local copy must be strictly better: 900 against 600 picks local, while 600 against 600,
    // or -1 against -1 when neither can be read, picks the server's.
    jobject chosen = score(local) > score(server) ? local : server;
    jobject task = nullptr;
    if (jobject client = Client(env, ids_.getSnapshotsClient, "getSnapshotsClient")) {
        task = env->CallObjectMethod(client, ids_.resolveConflict, id, chosen);
        if (Failed(env, "SnapshotsClient.resolveConflict")) task = nullptr;
    }
    PlayTasks::Listen(env, task, this,
                      [this, filename, strategy, round, completion](PlayTasks::Outcome next) {
                          Opened(std::move(next), filename, strategy, round + 1, completion);
                      });
}

// Reads a saved game and closes it. The handle is used up whether or not the read works, so a
// second read, or a commit, with the same metadata gets BadInputError; the game must be opened
// again first.
void AndroidGamesSdk::ReadBinaryData(const SavedGameMetadata& game, ReadCompletion completion) {
    auto it = snapshots_.find(game.handle);
    JNIEnv* env = JavaVm::Env();
    if (!game.isOpen || it == snapshots_.end() || !env) {
        Later([completion] {
            if (completion) completion(SavedGameStatus::BadInputError, {});
        });
        return;
    }
    // Moved out before the erase, which would otherwise drop the stored reference while the
    // snapshot is still to be read and closed.
    GlobalRef snapshot = std::move(it->second);
    snapshots_.erase(it);
    LocalFrame frame(env);
    // Stays InternalError unless readFully returns without a throw, so the caller can tell an
    // empty save, which is Success with no bytes, from a failed read.
    SavedGameStatus status = SavedGameStatus::InternalError;
    Bytes bytes;
    jobject contents = env->CallObjectMethod(snapshot.get(), ids_.getContents);
    if (!Failed(env, "Snapshot.getSnapshotContents") && contents) {
        auto array = static_cast<jbyteArray>(env->CallObjectMethod(contents, ids_.readFully));
        if (!Failed(env, "SnapshotContents.readFully")) {
            bytes = ToBytes(env, array);
            status = SavedGameStatus::Success;
        }
    }
    // Read and done: close it without a change, as the SDK asks of a saved game that is not committed.
    if (jobject client = Client(env, ids_.getSnapshotsClient, "getSnapshotsClient")) {
        // The returned task is not listened to, and a failure to close does not change the status
        // of the read.
        env->CallObjectMethod(client, ids_.discardAndClose, snapshot.get());
        Failed(env, "SnapshotsClient.discardAndClose");
    }
    Later([completion, status, bytes = std::move(bytes)]() mutable {
        if (completion) completion(status, std::move(bytes));
    });
}

// Writes the bytes into an open snapshot and commits it. There is no test of ok_, since a handle
// gets into snapshots_ only after an open that needed it. The handle is used up even when the
// write fails, so another try needs a new open.
void AndroidGamesSdk::CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                                   Bytes data, OpenCompletion completion) {
    auto it = snapshots_.find(game.handle);
    JNIEnv* env = JavaVm::Env();
    if (!game.isOpen || it == snapshots_.end() || !env) {
        Later([completion, game] {
            if (completion) completion(SavedGameStatus::BadInputError, game);
        });
        return;
    }
    if (update.descriptionUpdated || update.coverImageUpdated || update.playedTimeUpdated)
        Debug::LogWarning("[games] a metadata change is not passed on: the saved game keeps its own");
    GlobalRef snapshot = std::move(it->second);
    snapshots_.erase(it);
    LocalFrame frame(env);
    jobject task = nullptr;
    jobject contents = env->CallObjectMethod(snapshot.get(), ids_.getContents);
    if (!Failed(env, "Snapshot.getSnapshotContents") && contents) {
        jbyteArray array = NewByteArray(env, data);
        if (!Failed(env, "saved game bytes")) {
            // A false result means the bytes were not written; committing then would store the
            // snapshot without the new data.
            const bool written = env->CallBooleanMethod(contents, ids_.writeBytes, array);
            if (!Failed(env, "SnapshotContents.writeBytes") && written) {
                if (jobject client = Client(env, ids_.getSnapshotsClient, "getSnapshotsClient")) {
                    task = env->CallObjectMethod(client, ids_.commitAndClose, snapshot.get(),
                                                 ids_.emptyChange.get());
                    if (Failed(env, "SnapshotsClient.commitAndClose")) task = nullptr;
                }
            }
        }
    }
    PlayTasks::Listen(env, task, this, [this, game, completion](PlayTasks::Outcome outcome) {
        const SavedGameStatus status = StatusOf(outcome);
        if (completion) completion(status, {game.filename, false, game.handle});
    });
}

// Needs an open game, because the SDK deletes by the metadata object, which is taken from the
// stored snapshot. With no completion to call, a closed game or an unknown handle ends the call
// silently.
void AndroidGamesSdk::Delete(const SavedGameMetadata& game) {
    auto it = snapshots_.find(game.handle);
    JNIEnv* env = JavaVm::Env();
    if (!game.isOpen || it == snapshots_.end() || !env) return;
    GlobalRef snapshot = std::move(it->second);
    snapshots_.erase(it);
    LocalFrame frame(env);
    jobject metadata = env->CallObjectMethod(snapshot.get(), ids_.getMetadata);
    if (Failed(env, "Snapshot.getMetadata") || !metadata) return;
    if (jobject client = Client(env, ids_.getSnapshotsClient, "getSnapshotsClient")) {
        // Nobody waits for the deletion: its task is let go.
        env->CallObjectMethod(client, ids_.deleteSnapshot, metadata);
        Failed(env, "SnapshotsClient.delete");
    }
}

void AndroidGamesSdk::ReportProgress(const std::string& achievementId, double progress,
                                     std::function<void(bool)> completion) {
    JNIEnv* env = JavaVm::Env();
    // The negated comparison also refuses NaN, for which >= is false: 99.9 and NaN are turned
    // away, while 100 goes on to the unlock.
    if (!ok_ || !env || !(progress >= 100.0)) {
        if (ok_ && !(progress >= 100.0))
            Debug::LogWarning("[games] only whole achievements are reported (" + achievementId + ")");
        Refuse(std::move(completion));
        return;
    }
    LocalFrame frame(env);
    jobject task = nullptr;
    if (jobject client = Client(env, ids_.getAchievementsClient, "getAchievementsClient")) {
        jstring id = NewJavaString(env, achievementId);
        if (!Failed(env, "achievement id")) {
            task = env->CallObjectMethod(client, ids_.unlockImmediate, id);
            if (Failed(env, "AchievementsClient.unlockImmediate")) task = nullptr;
        }
    }
    PlayTasks::Listen(env, task, this, [completion](PlayTasks::Outcome outcome) {
        if (!outcome.success) Debug::LogWarning("[games] achievement: " + outcome.error);
        if (completion) completion(outcome.success);
    });
}

// Follows the same path as ReportProgress but with no check of the value: zero and negative scores
// are sent on. A jlong holds 64 bits, so the cast loses nothing.
void AndroidGamesSdk::ReportScore(std::int64_t score, const std::string& boardId,
                                  std::function<void(bool)> completion) {
    JNIEnv* env = JavaVm::Env();
    if (!ok_ || !env) {
        Refuse(std::move(completion));
        return;
    }
    LocalFrame frame(env);
    jobject task = nullptr;
    if (jobject client = Client(env, ids_.getLeaderboardsClient, "getLeaderboardsClient")) {
        jstring board = NewJavaString(env, boardId);
        if (!Failed(env, "leaderboard id")) {
            task = env->CallObjectMethod(client, ids_.submitScoreImmediate, board, static_cast<jlong>(score));
            if (Failed(env, "LeaderboardsClient.submitScoreImmediate")) task = nullptr;
        }
    }
    PlayTasks::Listen(env, task, this, [completion](PlayTasks::Outcome outcome) {
        if (!outcome.success) Debug::LogWarning("[games] score: " + outcome.error);
        if (completion) completion(outcome.success);
    });
}

// Opens one of the Play Games screens in two steps: a task brings the Intent, then the activity
// starts it. The caller gets no answer, so a failed task is only logged. The text in what is kept
// as a bare pointer until the task ends, so it must outlive this call, as the literals passed
// below do.
void AndroidGamesSdk::ShowIntent(jmethodID clientGetter, jmethodID intentGetter, jint requestCode,
                                 const char* what) {
    JNIEnv* env = JavaVm::Env();
    if (!ok_ || !env) return;
    LocalFrame frame(env);
    jobject task = nullptr;
    if (jobject client = Client(env, clientGetter, what)) {
        task = env->CallObjectMethod(client, intentGetter);
        if (Failed(env, std::string(what) + " intent")) task = nullptr;
    }
    PlayTasks::Listen(env, task, this, [this, requestCode, what](PlayTasks::Outcome outcome) {
        if (!outcome.success || !outcome.result) {
            Debug::LogWarning(std::string("[games] no screen of ") + what + ": " + outcome.error);
            return;
        }
        JNIEnv* env = JavaVm::Env();
        env->CallVoidMethod(JavaVm::activity(), ids_.startActivityForResult, outcome.result.get(),
                            requestCode);
        Failed(env, "Activity.startActivityForResult");
    });
}

void AndroidGamesSdk::ShowAchievementsUI() {
    ShowIntent(ids_.getAchievementsClient, ids_.getAchievementsIntent, kAchievementsRequest, "achievements");
}

// Shows the list of all leaderboards rather than a single board, since the intent comes from
// getAllLeaderboardsIntent.
void AndroidGamesSdk::ShowLeaderboardUI() {
    ShowIntent(ids_.getLeaderboardsClient, ids_.getAllLeaderboardsIntent, kLeaderboardsRequest,
               "leaderboards");
}
