// The games-services bridge: Play Games v2's sign-in, saved games, achievements and leaderboard.
#include <memory>

#include "JniFixture.h"
#include "engine/platform/android/JavaError.h"
#include "engine/platform/android/JavaStrings.h"
#include "engine/platform/android/LocalFrame.h"
#include "game/services/android/AndroidGamesSdk.h"

using namespace engine::jni;
using Status = GamesSdk::SavedGameStatus;
using Bytes = GamesSdk::Bytes;

namespace jnitest {
namespace {

class AndroidGamesSdkTest : public JniTest {
protected:
    // The true in the configuration enables saved games, which the tests below rely on; the last
    // saved-game test builds its own bridge with false.
    void SetUp() override {
        JniTest::SetUp();
        sdk = std::make_unique<AndroidGamesSdk>();
        ASSERT_TRUE(sdk->ok());
        sdk->InitializeInstance({true});
    }
    // Signs in and returns what the completion said (nullopt: it never came).
    std::optional<bool> SignIn() {
        std::optional<bool> answer;
        sdk->Authenticate([&](bool ok) { answer = ok; });
        Settle();
        return answer;
    }
    // What one open answered. The count tells an answer of InternalError (calls is 1) from no
    // answer at all (calls is 0), and shows a completion that ran twice.
    struct Opened {
        int calls = 0;
        Status status = Status::InternalError;
        GamesSdk::SavedGameMetadata game;
    };
    // Opens the one file the tests use and waits for the answer. The game it returns is the handle
    // that Read and Commit need, and it serves for one of them, once.
    Opened Open(GamesSdk::ConflictStrategy strategy = GamesSdk::ConflictStrategy::UseMostRecentlySaved) {
        Opened o;
        sdk->OpenWithAutomaticConflictResolution("game_data", GamesSdk::DataSource::ReadCacheOrNetwork,
                                                 strategy, [&](Status s, GamesSdk::SavedGameMetadata g) {
                                                     ++o.calls;
                                                     o.status = s;
                                                     o.game = g;
                                                 });
        Settle();
        return o;
    }
    // Starts from InternalError, so a read that never answers cannot pass for a success. Reading
    // also closes the saved game.
    std::pair<Status, Bytes> Read(const GamesSdk::SavedGameMetadata& game) {
        std::pair<Status, Bytes> got{Status::InternalError, {}};
        sdk->ReadBinaryData(game, [&](Status s, Bytes b) { got = {s, std::move(b)}; });
        Settle();
        return got;
    }
    // Passes an empty metadata change and hands the bytes over. The result starts as
    // InternalError, so a missing answer does not look like a commit.
    Status Commit(const GamesSdk::SavedGameMetadata& game, Bytes bytes) {
        Status got = Status::InternalError;
        sdk->CommitUpdate(game, {}, std::move(bytes),
                          [&](Status s, GamesSdk::SavedGameMetadata) { got = s; });
        Settle();
        return got;
    }
    // Fetches the stored bytes straight from the Java side, past the bridge, so a commit can be
    // checked without trusting the bridge's own read. The frame releases the local references made
    // here when the function ends.
    Bytes CloudFile() {
        LocalFrame frame(env);
        jclass games = env->FindClass("skorbit/standin/StandInGames");
        jmethodID file = env->GetStaticMethodID(games, "file", "(Ljava/lang/String;)[B");
        auto bytes = static_cast<jbyteArray>(
            env->CallStaticObjectMethod(games, file, NewJavaString(env, "game_data")));
        // Checked before the array is used: with a Java exception pending, most JNI calls are not
        // allowed.
        EXPECT_FALSE(Failed(env, "StandInGames.file"));
        return ToBytes(env, bytes);
    }
    std::unique_ptr<AndroidGamesSdk> sdk;
};

TEST_F(AndroidGamesSdkTest, APlayerSignedInAlreadyIsTakenSilently) {
    Script("games.auth", "yes");
    Script("games.player.id", "g9876543210");
    Script("games.player.name", "스코빗");
    // Reading the record also empties it, so the next comparison sees only what the sign-in did.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"PlayGamesSdk.initialize"}));
    EXPECT_EQ(SignIn(), true);
    // No signIn entry: a player who is already authenticated is not asked, and just the player's
    // id and name are fetched.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"isAuthenticated", "getCurrentPlayer"}));
    EXPECT_TRUE(sdk->IsAuthenticated());
    EXPECT_EQ(sdk->UserId(), "g9876543210");
    EXPECT_EQ(sdk->UserName(), "스코빗");
    // Takes effect within the call, with no drain in between, and clears the id along with the
    // state.
    sdk->SignOut();
    EXPECT_FALSE(sdk->IsAuthenticated());
    EXPECT_EQ(sdk->UserId(), "");
}

TEST_F(AndroidGamesSdkTest, OtherwiseThePlayerIsAskedAndEveryAnswerIsOne) {
    // A second "yes" after the "no" shows that a refusal is not remembered: the next attempt asks
    // again and can succeed.
    const std::pair<const char*, bool> cases[] = {
        {"yes", true}, {"no", false}, {"yes", true}, {"fail:4", false}};
    // Drops the entry left by the set-up, so that in each round entry 0 is the silent check and
    // entry 1 the question to the player.
    Calls();
    for (const auto& [answer, expected] : cases) {
        Script("games.signIn", answer);
        EXPECT_EQ(SignIn(), expected) << answer;
        EXPECT_EQ(Calls()[1], "signIn") << answer;
        EXPECT_EQ(sdk->IsAuthenticated(), expected);
    }
    // A player the SDK cannot name is no sign-in: the account checks need an id.
    Script("games.signIn", "yes");
    // The sign-in itself succeeds here and only the player's lookup fails, yet the completion must
    // say false.
    Script("games.player", "fail:8");
    EXPECT_EQ(SignIn(), false);
    EXPECT_FALSE(sdk->IsAuthenticated());
}

TEST_F(AndroidGamesSdkTest, ASignInThatNeverAnswersWaitsAndOneThatAnswersTooLateReachesNobody) {
    Script("games.signIn", "never");
    EXPECT_EQ(SignIn(), std::nullopt);
    // The unanswered request stays counted as pending; it is neither dropped nor answered with
    // false.
    EXPECT_EQ(sdk->pendingAnswers(), 1u);

    Script("games.signIn", nullptr);
    // Holds the answer back until ReleaseHeld, so that the bridge is certain to be gone when it
    // arrives.
    Script("games.auth.task", "hold");
    std::optional<bool> answer;
    sdk->Authenticate([&](bool ok) { answer = ok; });
    sdk.reset();  // the game shuts down while the SDK still works on it
    ReleaseHeld();
    Settle();
    EXPECT_EQ(answer, std::nullopt);
}

TEST_F(AndroidGamesSdkTest, ASavedGameIsWrittenAndReadBackThroughTheCloud) {
    ASSERT_EQ(SignIn(), true);
    // Clears the sign-in's entries, so the record compared at the end holds the saved-game calls
    // alone.
    Calls();
    Opened w = Open(GamesSdk::ConflictStrategy::UseLongestPlaytime);
    ASSERT_EQ(w.calls, 1);
    ASSERT_EQ(w.status, Status::Success);
    EXPECT_TRUE(w.game.isOpen);
    EXPECT_EQ(Commit(w.game, {1, 2, 3}), Status::Success);
    EXPECT_EQ(CloudFile(), (Bytes{1, 2, 3}));
    // The refused commit never reaches the SDK: the record below has one commitAndClose, and the
    // later read still finds 1, 2, 3 and not 4.
    EXPECT_EQ(Commit(w.game, {4}), Status::BadInputError);  // committed and closed: its handle served

    Opened r = Open();
    ASSERT_EQ(r.status, Status::Success);
    EXPECT_EQ(Read(r.game), std::make_pair(Status::Success, Bytes{1, 2, 3}));
    // The commit closed the first game and the read closed the second (discardAndClose), so the
    // bridge holds none open.
    EXPECT_EQ(sdk->openSavedGames(), 0u);
    // The strategies cross as the SDK's policy numbers: UseLongestPlaytime as 1,
    // UseMostRecentlySaved, the default of Open, as 3.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"open game_data create=true policy=1",
                                        "commitAndClose game_data 3 bytes EMPTY_CHANGE",
                                        "open game_data create=true policy=3", "discardAndClose game_data"}));
}

TEST_F(AndroidGamesSdkTest, AnEmptySavedGameReadsAsNoBytes) {
    ASSERT_EQ(SignIn(), true);
    Opened r = Open();
    ASSERT_EQ(r.status, Status::Success);
    // A game opened for the first time has nothing in it. That is a success with zero bytes, which
    // a caller can tell from a failed read.
    EXPECT_EQ(Read(r.game), std::make_pair(Status::Success, Bytes{}));
}

TEST_F(AndroidGamesSdkTest, FailuresBecomeTheInterfacesStatuses) {
    ASSERT_EQ(SignIn(), true);
    // Three codes have a status of their own; 7 stands for the rest, which become InternalError.
    const std::pair<const char*, Status> cases[] = {
        {"fail:15", Status::TimeoutError},  {"fail:4", Status::AuthenticationError},
        {"fail:10", Status::BadInputError}, {"fail:7", Status::InternalError},
        {"throw", Status::InternalError},  // the call itself threw: still one answer, at the drain
    };
    for (const auto& [how, expected] : cases) {
        Script("games.open", how);
        Opened o = Open();
        EXPECT_EQ(o.calls, 1) << how;
        EXPECT_EQ(o.status, expected) << how;
        EXPECT_FALSE(o.game.isOpen) << how;
    }
    Script("games.open", nullptr);
    Script("games.read", "throw");
    // The open goes through here, so the failure comes from the read alone. The log lines below
    // then cover both throws: the open's from the loop above and this one.
    Opened r = Open();
    EXPECT_EQ(Read(r.game).first, Status::InternalError);
    EXPECT_TRUE(log.Contains("[jni] SnapshotsClient.open: java.lang.IllegalStateException"));
    EXPECT_TRUE(log.Contains("[jni] SnapshotContents.readFully: java.io.IOException"));
}

TEST_F(AndroidGamesSdkTest, ALeftOverConflictIsSettledByTheSameRule) {
    ASSERT_EQ(SignIn(), true);
    Calls();
    // The server's copy: modified at 100, played 50; the other: modified at 200, played 10.
    Script("games.open", "conflict");
    EXPECT_EQ(Open(GamesSdk::ConflictStrategy::UseLongestPlaytime).status, Status::Success);
    Script("games.open", "conflict");
    EXPECT_EQ(Open(GamesSdk::ConflictStrategy::UseMostRecentlySaved).status, Status::Success);
    const auto calls = Calls();
    // Each open leaves two entries, the open and the resolve, so the resolves are at 1 and 3.
    // Longest playtime takes 50 over 10, the server's copy; most recently saved takes 200 over
    // 100, the other one.
    EXPECT_EQ(calls[1], "resolveConflict conflict-1 modified=100 played=50");
    EXPECT_EQ(calls[3], "resolveConflict conflict-1 modified=200 played=10");
}

TEST_F(AndroidGamesSdkTest, SavedGamesNeedTheConfigurationThatEnablesThem) {
    // A second bridge beside the fixture's, because the configuration is given once per bridge at
    // its start.
    AndroidGamesSdk plain;
    plain.InitializeInstance({false});
    // Starts from a value the refusal cannot produce, so the two checks below show when the answer
    // came as well as what it was.
    Status got = Status::Success;
    plain.OpenWithAutomaticConflictResolution("game_data", GamesSdk::DataSource::ReadCacheOrNetwork,
                                              GamesSdk::ConflictStrategy::UseMostRecentlySaved,
                                              [&](Status s, GamesSdk::SavedGameMetadata) { got = s; });
    EXPECT_EQ(got, Status::Success);  // not inside the call
    Settle();
    EXPECT_EQ(got, Status::BadInputError);
}

TEST_F(AndroidGamesSdkTest, AchievementsAndScoresAreReportedAndTheirScreensStarted) {
    ASSERT_EQ(SignIn(), true);
    Calls();
    // One at a time: the answers of a refusal (queued at once) and of the SDK (queued from its thread)
    // would otherwise race for their order.
    auto report = [&](auto call) {
        std::optional<bool> answer;
        call([&](bool ok) { answer = ok; });
        Settle();
        return answer;
    };
    EXPECT_EQ(report([&](auto done) { sdk->ReportProgress("CgkIabcdefghijklmn", 100.0, done); }), true);
    // No half achievements in v2: refused without asking.
    EXPECT_EQ(report([&](auto done) { sdk->ReportProgress("CgkIabcdefghijklmn", 50.0, done); }), false);
    EXPECT_EQ(report([&](auto done) { sdk->ReportScore(12345, "CgkIleaderboard001", done); }), true);
    // The SDK is asked and fails, unlike the half achievement above: this score has an entry in
    // the record, the achievement at 50.0 has none.
    Script("games.score", "fail:7");
    EXPECT_EQ(report([&](auto done) { sdk->ReportScore(1, "CgkIleaderboard001", done); }), false);
    sdk->ShowAchievementsUI();
    sdk->ShowLeaderboardUI();
    Settle();
    // Both intents are asked for before either screen starts, because an intent arrives as a later
    // answer and its screen is started from there. Each screen has its own request code, 9001 or
    // 9002.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{
                  "unlockImmediate CgkIabcdefghijklmn", "submitScoreImmediate CgkIleaderboard001 12345",
                  "submitScoreImmediate CgkIleaderboard001 1", "getAchievementsIntent",
                  "getAllLeaderboardsIntent", "startActivityForResult 9001 Intent{achievements}",
                  "startActivityForResult 9002 Intent{leaderboards}"}));
}

}  // namespace
}  // namespace jnitest
