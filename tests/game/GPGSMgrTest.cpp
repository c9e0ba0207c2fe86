/*
 * Runs GPGSMgr against a fake games SDK and a fake platform, covering sign-in, cloud reads and
 * writes, deletion, the account check after a resume, achievements, leaderboards and the form of
 * the identifiers. A test scripts the SDK's results through `games`, calls the manager, moves time
 * with engine ticks, then compares the callback's answer with the log, the SDK calls recorded and
 * the manager's own fields. SDK answers can be held back and delivered one at a time, which is how
 * overlapping operations are put in a chosen order. Waits depend on the ticks, so a test that
 * checks too few frames after a call sees it unfinished.
 */
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DataFixture.h"
#include "engine/core/Time.h"
#include "game/services/GPGSIds.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Strategy = GamesSdk::ConflictStrategy;
using Status = GamesSdk::SavedGameStatus;

// A cloud answer as the caller received it.
struct Answer {
    // Tells an ignored request (0 calls) from a failed one (1 call with ok false), and shows an
    // answer given twice.
    int calls = 0;
    bool ok = false;
    Bytes bytes;
    // The callback captures this object's address, so the Answer must outlive the request and must
    // not be moved while one is pending.
    std::function<void(bool, Bytes)> Read() {
        return [this](bool success, Bytes data) {
            ++calls;
            ok = success;
            bytes = std::move(data);
        };
    }
    // Same lifetime rule as Read. A write reports only success, so bytes stays empty.
    std::function<void(bool)> Write() {
        return [this](bool success) {
            ++calls;
            ok = success;
        };
    }
};

class GPGSMgrTest : public DataFixture {
protected:
    // The manager is fetched again on each SetUp, because some tests call TearDown and SetUp
    // inside a loop and would otherwise keep the previous pointer.
    void SetUp() override {
        DataFixture::SetUp();
        gpgs = GPGSMgr::Instance();
    }
    // Three frames make 0.06 s, enough to outlast the short wait before the first sign-in. The
    // account is whatever `games` holds at that moment.
    void SignIn() {
        games.signedIn = true;
        gpgs->Login([](bool) {});
        Frames(3);
    }
    // One frame is 0.02 s of real time, so n frames make n * 0.02 s before any time scale.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick(0.02f);
    }
    GPGSMgr* gpgs = nullptr;
};

TEST_F(GPGSMgrTest, FirstSignInSetsTheSdkUpAndWaitsALittle) {
    int answers = 0;
    // Adding the bool counts successful answers only, since false adds 0.
    gpgs->Login([&](bool ok) { answers += ok; });
    // The SDK is set up inside the Login call itself. Only the sign-in request is put off to a
    // later tick.
    EXPECT_EQ(games.initializeCalls, 1);
    EXPECT_TRUE(games.savedGamesConfigured);
    EXPECT_FALSE(games.debugLog);
    EXPECT_TRUE(games.activated);
    EXPECT_EQ(games.loginCalls, 0);
    // 0.03 s is too short and 0.05 s in total is enough, so the test pins the wait between the two
    // without fixing its exact length.
    engine->Tick(0.03f);
    EXPECT_EQ(games.loginCalls, 0);
    engine->Tick(0.02f);
    EXPECT_EQ(games.loginCalls, 1);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(gpgs->mOldIsLogin);
    EXPECT_EQ(gpgs->mUserID, "player-1");
    // The flag has to drop once the answer is in, or the next Login would be ignored as a second
    // one under way.
    EXPECT_FALSE(gpgs->mIsProcessLogin);

    gpgs->Login([&](bool ok) { answers += ok; });  // set up now: at once
    EXPECT_EQ(games.loginCalls, 2);
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(games.initializeCalls, 1);
}

TEST_F(GPGSMgrTest, SecondSignInWhileOneIsUnderWayIsIgnored) {
    // Holding the answer back keeps the first attempt under way while the second call arrives.
    games.loginAnswer = FakeGamesSdk::Answer::Later;
    // With the SDK set up beforehand there is no first wait, so the first Login marks itself as
    // under way at once. Without this line both calls would go through, as in the next test.
    gpgs->Initialize();
    std::vector<int> answers;
    gpgs->Login([&](bool) { answers.push_back(1); });
    gpgs->Login([&](bool) { answers.push_back(2); });
    Frames(5);
    EXPECT_EQ(games.loginCalls, 1);
    games.DeliverAll();
    Frames(5);
    // The second callback is dropped, not queued: it stays uncalled even after the first attempt
    // has finished.
    EXPECT_EQ(answers, std::vector<int>{1});
}

TEST_F(GPGSMgrTest, SignInDuringTheFirstWaitStartsASecondAttempt) {
    std::vector<int> answers;
    gpgs->Login([&](bool) { answers.push_back(1); });
    gpgs->Login([&](bool) { answers.push_back(2); });  // the flag is not set during the first wait
    Frames(3);
    EXPECT_EQ(games.loginCalls, 2);
    // Sorting leaves open which of the two attempts answers first; only that both do matters.
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<int>{1, 2}));
}

TEST_F(GPGSMgrTest, CancelledSignInAnswersFalseAndKeepsTheRunSignedOut) {
    games.loginResult = false;
    // Starts as true, so a false at the end proves that the callback ran.
    bool answer = true;
    gpgs->Login([&](bool ok) { answer = ok; });
    Frames(3);
    EXPECT_FALSE(answer);
    EXPECT_FALSE(gpgs->mOldIsLogin);
    EXPECT_FALSE(gpgs->IsLogin());
    EXPECT_EQ(gpgs->GetUserID(), "");
    EXPECT_EQ(gpgs->GetUserName(), "");
    // Signed out, the caller still gets a usable 4 x 4 image. The signed-in picture is 8 wide, so
    // the two can't be confused.
    const engine::PixelImage blank = gpgs->GetProfileImage();
    EXPECT_EQ(blank.width(), 4);
    EXPECT_EQ(blank.height(), 4);
}

TEST_F(GPGSMgrTest, ProfileOfTheSignedInAccount) {
    SignIn();
    EXPECT_EQ(gpgs->GetUserID(), "player-1");
    EXPECT_EQ(gpgs->GetUserName(), "Player player-1");
    EXPECT_EQ(gpgs->GetProfileImage().width(), 8);
    EXPECT_EQ(gpgs->GetEmail(), "player-1@example.com");
    gpgs->Logout();
    // After a logout the two flags differ: IsLogin is false at once while mOldIsLogin stays true.
    EXPECT_FALSE(gpgs->IsLogin());
    EXPECT_EQ(gpgs->mUserID, "player-1");  // kept for the account guard
    EXPECT_TRUE(gpgs->mOldIsLogin);
}

TEST_F(GPGSMgrTest, CloudReadOutcomes) {
    struct Case {
        const char* name;
        // nullopt is a saved game never written, and empty Bytes is one of zero length. Both must
        // end as "Cloud Data is None."
        std::optional<Bytes> saved;
        Status open, read;
        bool ok;
        const char* line;
    };
    const Bytes record{2, 0, 0, 0, 9};
    const std::vector<Case> cases = {
        {"loaded", record, Status::Success, Status::Success, true, "Cloud Load Success."},
        {"never written", std::nullopt, Status::Success, Status::Success, false, "Cloud Data is None."},
        {"empty", Bytes{}, Status::Success, Status::Success, false, "Cloud Data is None."},
        {"open fails", record, Status::TimeoutError, Status::Success, false,
         "Cloud Load Error1 : TimeoutError"},
        {"read fails", record, Status::Success, Status::InternalError, false,
         "Cloud Load Error2 : InternalError"},
    };
    SignIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        games.savedGame = c.saved;
        games.openStatus = c.open;
        games.readStatus = c.read;
        // The manager holds its bytes between reads, so without this the record of the first case
        // would still be there for the failing ones, which expect empty bytes.
        gpgs->mCloudData.clear();
        // Two neighbouring cases expect the same line, so an old log would let the second pass
        // without logging anything.
        log.Clear();
        Answer answer;
        gpgs->LoadFromCloud(answer.Read());
        Frames(1);
        EXPECT_EQ(answer.calls, 1);
        EXPECT_EQ(answer.ok, c.ok);
        EXPECT_EQ(answer.bytes, c.ok ? record : Bytes{});
        EXPECT_TRUE(log.Contains("Loading game progress from the cloud."));
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_FALSE(gpgs->_isProcessing());  // a failure never blocks the next read
        EXPECT_EQ(games.opens.back(), Strategy::UseMostRecentlySaved);
    }
}

TEST_F(GPGSMgrTest, CloudReadSignedOutFailsAtOnce) {
    gpgs->mCloudData = {7};
    Answer answer;
    gpgs->LoadFromCloud(answer.Read());
    // No frame is run first: signed out, the answer comes inside the call and the SDK is never
    // asked to open anything.
    EXPECT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.bytes, Bytes{7});  // what was held before
    EXPECT_TRUE(games.opens.empty());
}

TEST_F(GPGSMgrTest, CloudReadWhileAnotherOperationRunsIsIgnored) {
    SignIn();
    games.cloudAnswer = FakeGamesSdk::Answer::Later;
    games.savedGame = Bytes{1};
    Answer first, second;
    gpgs->LoadFromCloud(first.Read());
    EXPECT_TRUE(gpgs->_isProcessing());
    gpgs->LoadFromCloud(second.Read());
    games.DeliverAll();
    Frames(3);
    EXPECT_EQ(first.calls, 1);
    // The ignored caller gets no answer at all, not even a failure, so code that waits for one
    // must not start a read during another.
    EXPECT_EQ(second.calls, 0);
    EXPECT_EQ(games.opens.size(), 1u);
}

TEST_F(GPGSMgrTest, WriteDuringTheBootsReadLeavesTheReadItsOwnResult) {
    struct Case {
        const char* name;
        std::optional<Bytes> cloud;
        Status commit;
    };
    const Bytes cloud{2, 1, 1, 1}, local{2, 9, 9, 9};
    for (const Case& c : std::vector<Case>{{"write succeeds first", cloud, Status::Success},
                                           {"write fails first", cloud, Status::InternalError},
                                           {"nothing in the cloud yet", std::nullopt, Status::Success}}) {
        SCOPED_TRACE(c.name);
        // Rebuilds the whole fixture so that no pending answer or held bytes pass from case to
        // case. The last SetUp is paired with the TearDown that GoogleTest runs after the body.
        TearDown();
        SetUp();
        SignIn();
        games.cloudAnswer = FakeGamesSdk::Answer::Later;
        games.savedGame = c.cloud;
        games.commitStatus = c.commit;
        Answer read, write;
        gpgs->LoadFromCloud(read.Read());
        // Unlike a second read, a write is accepted while a read is under way, so both operations
        // are pending together.
        gpgs->SaveToCloud(local, write.Write());  // e.g. the app went to the background meanwhile
        games.Deliver();                          // the read's open: the read is asked for
        games.Deliver();                          // the write's open: the commit is asked for
        // The rotation below needs the read in front and the commit behind it, so a different
        // order stops the test here.
        ASSERT_EQ(games.nextPending(), "read");
        // Swaps the first two pending answers: read, commit becomes commit, read.
        std::rotate(games.pendingBegin(), games.pendingBegin() + 1, games.pendingBegin() + 2);
        games.Deliver();  // the commit answers before the read does
        Frames(2);
        EXPECT_EQ(write.calls, 1);
        EXPECT_EQ(write.ok, c.commit == Status::Success);
        EXPECT_EQ(read.calls, 0);  // still waiting for its own answer
        games.Deliver();
        Frames(1);
        EXPECT_EQ(read.calls, 1);
        EXPECT_EQ(read.ok, c.cloud.has_value());
        EXPECT_EQ(read.bytes, c.cloud.value_or(Bytes{}));  // never the bytes being written
        // The read answers last, so its bytes replace the written ones: {2, 1, 1, 1} over {2, 9,
        // 9, 9}. With nothing in the cloud it has none to store, and the local bytes stay.
        EXPECT_EQ(gpgs->mCloudData, c.cloud ? *c.cloud : local);
    }
}

TEST_F(GPGSMgrTest, CloudWriteOutcomes) {
    struct Case {
        Status open, commit;
        bool ok;
        const char* line;
    };
    SignIn();
    for (const Case& c : std::vector<Case>{
             {Status::Success, Status::Success, true, "Cloud Save Success."},
             {Status::AuthenticationError, Status::Success, false, "Cloud Save Error1 : AuthenticationError"},
             {Status::Success, Status::BadInputError, false, "Cloud Save Error2 : BadInputError"}}) {
        SCOPED_TRACE(c.line);
        games.openStatus = c.open;
        games.commitStatus = c.commit;
        log.Clear();
        Answer answer;
        gpgs->SaveToCloud({2, 3}, answer.Write());
        Frames(1);
        EXPECT_EQ(answer.calls, 1);
        EXPECT_EQ(answer.ok, c.ok);
        EXPECT_EQ(gpgs->onSuccess, c.ok);
        // Holds after a failed write too, so mCloudData is no proof that the bytes reached the
        // cloud; onSuccess tells that.
        EXPECT_EQ(gpgs->mCloudData, (Bytes{2, 3}));
        EXPECT_TRUE(log.Contains("=========== Data Save Cloud Start ==========="));
        EXPECT_TRUE(log.Contains("Saving game progress from the cloud."));
        EXPECT_TRUE(log.Contains(c.line));
        // Writes open with a different conflict strategy from reads, which use the most recently
        // saved version.
        EXPECT_EQ(games.opens.back(), Strategy::UseLongestPlaytime);
    }
    // The last case left the commit failing, so both results are reset before the write without a
    // callback.
    games.openStatus = games.commitStatus = Status::Success;
    gpgs->SaveToCloud({2, 4}, nullptr);  // no answer wanted: the bytes still reach the saved game
    Frames(1);
    EXPECT_EQ(games.savedGame, std::optional<Bytes>(Bytes{2, 4}));
    EXPECT_TRUE(gpgs->onSuccess);
    EXPECT_FALSE(gpgs->_isProcessing());
}

TEST_F(GPGSMgrTest, CloudWriteSignedOutFailsButStillLogs) {
    Answer answer;
    gpgs->SaveToCloud({2}, answer.Write());
    EXPECT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.ok);
    // The start line is logged even though the write then fails for want of a sign-in and opens
    // nothing.
    EXPECT_TRUE(log.Contains("=========== Data Save Cloud Start ==========="));
    EXPECT_TRUE(games.opens.empty());
}

TEST_F(GPGSMgrTest, DeleteRemovesTheSavedGameQuietly) {
    SignIn();
    games.savedGame = Bytes{1};
    log.Clear();
    gpgs->DeleteGameData();
    EXPECT_EQ(games.deletes, 1);
    EXPECT_FALSE(games.savedGame);
    // Deleting opens the saved game first. When that open fails, the delete is not reached, the
    // count stays at 1 and the manager is free again.
    games.openStatus = Status::InternalError;
    gpgs->DeleteGameData();
    EXPECT_EQ(games.deletes, 1);
    EXPECT_FALSE(gpgs->_isProcessing());
    EXPECT_EQ(log.lines().size(), 0u);
}

// The game ends only if this run had signed in and the account on resume is a different one or
// none. A run that never signed in has nothing to compare and goes on.
TEST_F(GPGSMgrTest, AccountGuardOnResume) {
    struct Case {
        const char* name;
        bool signInFirst;
        bool signedInOnResume;
        std::string accountOnResume;
        bool ends;
    };
    for (const Case& c : std::vector<Case>{{"another account", true, true, "player-2", true},
                                           {"signed out since", true, false, "", true},
                                           {"same account", true, true, "player-1", false},
                                           {"never signed in", false, false, "", false}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        UserData::Instance()->LoadToFile();
        games.signedIn = false;
        games.userId = "player-1";
        if (c.signInFirst) SignIn();
        // The account changes in the SDK alone, without a call to the manager, as when the player
        // switches it outside the game.
        games.signedIn = c.signedInOnResume;
        games.userId = c.accountOnResume;
        platform.SendPause();
        Frames(10);
        EXPECT_FALSE(engine->quitRequested());  // pausing checks nothing
        platform.SendResume();
        // 0.02 + 0.05 = 0.07 s, still short of the 0.1 s wait. The four frames that follow bring
        // it to 0.15 s.
        engine->Tick(0.02f);
        engine->Tick(0.05f);
        EXPECT_FALSE(engine->quitRequested());  // 0.1 s later
        Frames(4);
        EXPECT_EQ(engine->quitRequested(), c.ends);
        if (c.ends) {
            EXPECT_FALSE(std::filesystem::exists(DataPath("dat.bin")));  // ended without saving
        }
    }
}

TEST_F(GPGSMgrTest, RepeatedResumesRestartTheCheck) {
    SignIn();
    games.userId = "player-2";
    platform.SendResume();
    // 0.06 s before the second resume and 0.06 s after it make 0.12 s, which would end the game if
    // the first check were still running. Started over, it has waited only 0.06 s.
    engine->Tick(0.06f);
    platform.SendResume();  // the running check starts over
    engine->Tick(0.06f);
    EXPECT_FALSE(engine->quitRequested());
    Frames(10);
    EXPECT_TRUE(engine->quitRequested());
}

// The check after a resume waits 0.1 s of game time: not at all while the time scale is 0, twice as long
// in real time at 0.5.
TEST_F(GPGSMgrTest, TheAccountGuardWaitsInGameTime) {
    SignIn();
    games.userId = "player-2";
    engine::Time::setTimeScale(0.f);
    platform.SendResume();
    // Two seconds of real time, yet no game time passes at scale 0.
    Frames(100);
    EXPECT_FALSE(engine->quitRequested());
    engine::Time::setTimeScale(0.5f);
    Frames(9);  // 0.09 s of game time
    EXPECT_FALSE(engine->quitRequested());
    // Three more frames at half speed add 0.03 s, so 0.12 s of game time is past the wait.
    Frames(3);
    EXPECT_TRUE(engine->quitRequested());
    // The scale is set on the class, not on the engine of this test, so it is put back for
    // whatever runs next.
    engine::Time::setTimeScale(1.f);
}

TEST_F(GPGSMgrTest, AchievementsAndLeaderboardSignedOut) {
    int answers = 0;
    gpgs->Achievement(GPGSIds::achievement_score_100, 100.0);
    gpgs->PostingLeaderboard(1200, GPGSIds::leaderboard_scorerank, [&](bool) { ++answers; });
    EXPECT_TRUE(log.Contains("Authenticated Fail."));
    EXPECT_TRUE(games.achievements.empty());
    EXPECT_TRUE(games.scores.empty());
    // The leaderboard callback is not called at all when signed out, unlike a cloud read or write,
    // which answers false.
    EXPECT_EQ(answers, 0);
}

TEST_F(GPGSMgrTest, AchievementsAndLeaderboardSignedIn) {
    SignIn();
    std::vector<bool> answers;
    gpgs->Achievement(GPGSIds::achievement_score_500, 100.0);
    // From here the SDK refuses both the second achievement and the score, while the first
    // achievement has already been accepted.
    games.reportResult = false;
    gpgs->Achievement(GPGSIds::achievement_score_1000, 100.0);
    gpgs->PostingLeaderboard(4321, GPGSIds::leaderboard_scorerank, [&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(log.Contains(std::string("Achievement - ") + GPGSIds::achievement_score_500 + " : True"));
    EXPECT_TRUE(log.Contains(std::string("Achievement - ") + GPGSIds::achievement_score_1000 + " : False"));
    // The score reached the SDK although it was refused; the callback passes that refusal on as
    // false.
    EXPECT_EQ(games.scores,
              (std::vector<std::pair<std::int64_t, std::string>>{{4321, GPGSIds::leaderboard_scorerank}}));
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(GPGSMgrTest, ScreensOpenWithoutASignInCheck) {
    gpgs->ShowAchievement();
    gpgs->ShowLeaderboard();
    gpgs->ShowLeaderboard(GPGSIds::leaderboard_scorerank);
    // An identifier is passed on unchecked, so even an unknown one opens the screen.
    gpgs->ShowLeaderboard("anything");
    EXPECT_EQ(games.achievementsShown, 1);
    EXPECT_EQ(games.leaderboardsShown, 3);
}

TEST_F(GPGSMgrTest, IdentifiersHaveTheProductForm) {
    const std::vector<std::string> ids = {
        GPGSIds::achievement_score_100,
        GPGSIds::achievement_score_500,
        GPGSIds::achievement_score_1000,
        GPGSIds::achievement_score_3000,
        GPGSIds::achievement_score_5000,
        GPGSIds::achievement_character_collection_1,
        GPGSIds::achievement_character_collection_2,
        GPGSIds::achievement_character_collection_3,
        GPGSIds::achievement_projectile_collection_1,
        GPGSIds::achievement_projectile_collection_2,
        GPGSIds::achievement_projectile_collection_3,
        GPGSIds::achievement_character_upgrade_1,
        GPGSIds::achievement_character_upgrade_2,
        GPGSIds::achievement_character_upgrade_3,
        GPGSIds::achievement_projectile_upgrade_1,
        GPGSIds::achievement_projectile_upgrade_2,
        GPGSIds::achievement_projectile_upgrade_3,
        GPGSIds::leaderboard_scorerank,
    };
    for (const std::string& id : ids) {
        EXPECT_EQ(id.size(), 18u) << id;
        EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char ch) {
            // isalnum is undefined for negative values, which a plain char can hold, hence the
            // cast.
            return std::isalnum(static_cast<unsigned char>(ch));
        })) << id;
        // The list contains the id itself, so a count of 1 means no other entry repeats it.
        EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 1) << id;
    }
}

}  // namespace
