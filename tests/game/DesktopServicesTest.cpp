/*
 * Tests the desktop versions of the ads, games and analytics services, from their parts up to the
 * game's own managers. The first tests drive the completion queue and the file store alone; the
 * later ones start the services on a headless engine and tick frames until an answer arrives,
 * because results are posted to a later frame. What the services keep lies in files under a folder
 * for each account, so many checks read those files directly. The last test kills a writing
 * process again and again to see that a save is replaced as a whole.
 */
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "DataFixture.h"
#include "engine/core/Input.h"
#include "game/data/SaveImageCodec.h"
#include "game/services/AdsManager.h"
#include "game/services/GPGSIds.h"
#include "game/services/desktop/AchievementsOverlay.h"
#include "game/services/desktop/AdOverlay.h"
#include "game/services/desktop/AnalyticsLog.h"
#include "game/services/desktop/CloudStore.h"
#include "game/services/desktop/DesktopServices.h"
#include "game/services/desktop/LeaderboardOverlay.h"
#include "game/services/desktop/ServiceQueue.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Mode = DesktopAdsSdk::Mode;

TEST(ServiceQueueTest, CompletionsComeLaterNeverInsideTheCall) {
    ServiceQueue queue;
    std::vector<int> ran;
    // Sets the frame and the time that the posts count from. Their due times are therefore 5.0,
    // 5.5 and 5.1.
    queue.SetClock(10, 5.0);
    queue.Post(0.f, [&] { ran.push_back(1); });
    queue.Post(0.5f, [&] { ran.push_back(2); });
    queue.Post(0.1f, [&] { ran.push_back(3); });
    EXPECT_TRUE(ran.empty());
    queue.Pump(10, 5.0);  // the same frame: nothing yet
    EXPECT_TRUE(ran.empty());
    // A new frame at 5.02 releases the first completion; the other two are not due yet.
    queue.Pump(11, 5.02);
    EXPECT_EQ(ran, std::vector<int>{1});
    // 5.1 has passed but 5.5 has not, so the third runs before the second although it was posted
    // later.
    queue.Pump(12, 5.2);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    queue.Post(0.f, [&] { ran.push_back(4); });
    queue.Pump(12, 5.2);  // posted in this frame: next frame
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    // Two are due by now: number 4 since 5.2 and number 2 since 5.5. The earlier due time wins, so
    // 4 runs first.
    queue.Pump(13, 6.0);
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4, 2}));  // by due time, then by order of posting
    EXPECT_EQ(queue.size(), 0u);
}

TEST(ServiceQueueTest, CompletionPostedWhilePumpingWaitsForTheNextFrame) {
    ServiceQueue queue;
    int second = 0;
    // The inner completion is posted while the queue is being worked through. It must not run in
    // the same pass, or one that keeps posting itself would hold up the frame for ever.
    queue.Post(0.f, [&] { queue.Post(0.f, [&] { ++second; }); });
    queue.Pump(1, 0.0);
    EXPECT_EQ(second, 0);
    // The time stays at 0.0, so the new frame number alone is what releases it.
    queue.Pump(2, 0.0);
    EXPECT_EQ(second, 1);
}

class CloudStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes that run side by side out of each
        // other's folders.
        root = fs::temp_directory_path() / ("skorbit_cloud_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a folder under the same name, and its files would
        // change the results.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    // Writes straight to disk, past the store, so that tests can plant files the store itself
    // would not produce.
    void Put(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    fs::path root;
    engine::LogCapture log{true};
};

TEST_F(CloudStoreTest, NamesThatCouldLeaveTheFolderAreRefused) {
    // Covers the empty name, the dot names, both kinds of slash, a leading dot, a space and a
    // letter outside ASCII.
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", ".hidden", "x y", "ä"})
        EXPECT_FALSE(CloudStore::ValidName(bad)) << bad;
    EXPECT_FALSE(CloudStore::ValidName(std::string(65, 'a')));
    for (const char* good : {"local", "player-2", "A_b.c", "0"})
        EXPECT_TRUE(CloudStore::ValidName(good)) << good;
    CloudStore store(root.string());
    std::string error;
    Bytes out;
    // The account and the name of the saved game are separate parts of the path, so each is tried
    // with a bad value while the other is good.
    EXPECT_FALSE(store.WriteSavedGame("../escape", "game_data", {1}, error));
    EXPECT_FALSE(store.ReadSavedGame("ok", "../../dat.bin", out, error));
    EXPECT_FALSE(fs::exists(root.parent_path() / "escape"));
}

TEST_F(CloudStoreTest, SavedGameKeepsTheBytesAsTheyAre) {
    CloudStore store(root.string());
    std::string error;
    // Starts with a byte in it, so the check for empty proves that the read cleared the buffer.
    Bytes out{9};
    EXPECT_TRUE(store.ReadSavedGame("local", "game_data", out, error));  // never written: empty
    EXPECT_TRUE(out.empty());
    // Zero bytes and 255 would be cut short or changed if the data were handled as text anywhere
    // on the way.
    const Bytes bytes{2, 0, 0, 0, 255, 0, 7};
    ASSERT_TRUE(store.WriteSavedGame("local", "game_data", bytes, error)) << error;
    std::ifstream in(root / "local" / "game_data", std::ios::binary);
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), bytes);
    EXPECT_TRUE(store.ReadSavedGame("local", "game_data", out, error));
    EXPECT_EQ(out, bytes);
    for (const auto& entry : fs::directory_iterator(root / "local"))
        EXPECT_EQ(entry.path().filename(), "game_data");  // no temporary file left
    // After a delete the read succeeds with no bytes, exactly as for a game that was never saved.
    store.DeleteSavedGame("local", "game_data");
    EXPECT_TRUE(store.ReadSavedGame("local", "game_data", out, error));
    EXPECT_TRUE(out.empty());
}

// Success with no bytes means that nothing was saved yet. A failed read has to look different, or
// a caller would take a cloud copy it could not read for a missing one.
TEST_F(CloudStoreTest, UnreadableSavedGameIsAnErrorNotAnEmptyOne) {
    // A folder in the file's place makes the read fail without depending on file permissions,
    // which would not stop a privileged user.
    fs::create_directories(root / "local" / "game_data");  // a folder where the file should be
    CloudStore store(root.string());
    Bytes out;
    std::string error;
    EXPECT_FALSE(store.ReadSavedGame("local", "game_data", out, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(CloudStoreTest, AchievementsOnlyGoForward) {
    CloudStore store(root.string());
    std::string error;
    ASSERT_TRUE(store.ReportProgress("local", "a", 40.0, error)) << error;
    // Lower than the 40 already stored: the report succeeds but changes nothing.
    ASSERT_TRUE(store.ReportProgress("local", "a", 10.0, error));
    ASSERT_TRUE(store.ReportProgress("local", "b", 100.0, error));
    // Odd values are brought into the range 0 to 100: not-a-number counts as 0, and 1e9 as 100.
    ASSERT_TRUE(store.ReportProgress("local", "c", std::nan(""), error));
    ASSERT_TRUE(store.ReportProgress("local", "d", 1e9, error));
    const auto got = store.Achievements("local");
    EXPECT_EQ(got.at("a"), 40.0);
    EXPECT_EQ(got.at("b"), 100.0);
    EXPECT_EQ(got.at("c"), 0.0);
    EXPECT_EQ(got.at("d"), 100.0);
    // Read from the file itself: the unlocked flag must follow the progress, true at 100 and false
    // at 40.
    const auto doc = nlohmann::json::parse(std::ifstream(root / "local" / "achievements.json"));
    EXPECT_EQ(doc["achievements"]["b"]["unlocked"], true);
    EXPECT_EQ(doc["achievements"]["a"]["unlocked"], false);
}

TEST_F(CloudStoreTest, BrokenFilesAreKeptAsideAndStartAfresh) {
    struct Case {
        const char* name;
        std::string text;
    };
    // The binary text is given with its length of 3, because it begins with a zero byte and would
    // otherwise become an empty string. The last case is valid JSON with the wrong kinds of value
    // inside, so parsing alone does not catch it.
    for (const Case& c : std::vector<Case>{{"cut short", "{\"achievements\": {\"a\": {\"progr"},
                                           {"not an object", "[1, 2, 3]"},
                                           {"binary", std::string("\0\xff\xfe", 3)},
                                           {"wrong types", R"({"achievements": [1], "scores": "x"})"}}) {
        SCOPED_TRACE(c.name);
        // Without this the files written at the end of one case would still be there for the next.
        fs::remove_all(root / "local");
        Put(root / "local" / "achievements.json", c.text);
        Put(root / "local" / "leaderboard.json", c.text);
        CloudStore store(root.string());
        // The reads come first and must find nothing in the broken files. The writes that follow
        // must then succeed and be readable, so a damaged file does not block the account.
        EXPECT_TRUE(store.Achievements("local").empty());
        EXPECT_FALSE(store.BestScore("local", "board"));
        std::string error;
        EXPECT_TRUE(store.ReportProgress("local", "a", 100.0, error)) << error;
        EXPECT_TRUE(store.ReportScore("local", "board", 12, error)) << error;
        EXPECT_EQ(store.Achievements("local").at("a"), 100.0);
        EXPECT_EQ(store.BestScore("local", "board"), 12);
    }
    EXPECT_TRUE(log.Contains("kept aside as"));
}

TEST_F(CloudStoreTest, LeaderboardKeepsTheBestAndRanksTheLocalAccounts) {
    CloudStore store(root.string());
    std::string error;
    ASSERT_TRUE(store.ReportScore("amy", "board", 300, error));
    ASSERT_TRUE(store.ReportScore("amy", "board", 100, error));  // not better
    ASSERT_TRUE(store.ReportScore("bob", "board", 900, error));
    ASSERT_TRUE(store.ReportScore("cat", "board", 300, error));
    ASSERT_TRUE(store.ReportScore("dan", "other", 5000, error));
    // The largest possible score must survive the trip through the file and still sort first.
    ASSERT_TRUE(store.ReportScore("eve", "board", INT64_MAX, error));
    // This number is 2^64 - 1, which would turn into -1 if it were forced into the signed type;
    // the entry has to be left out instead. The fraction of gus and the folder with a leading dot
    // are left out too.
    Put(root / "fay" / "leaderboard.json", R"({"scores": {"board": 18446744073709551615}})");  // beyond int64
    Put(root / ".hidden" / "leaderboard.json", R"({"scores": {"board": 1}})");
    Put(root / "gus" / "leaderboard.json", R"({"scores": {"board": 2.5}})");
    const auto scores = store.Scores("board");
    // Highest first, and amy comes before cat at an equal 300. The 5000 of dan belongs to another
    // board and does not appear.
    const std::vector<std::pair<std::string, std::int64_t>> expected = {
        {"eve", INT64_MAX}, {"bob", 900}, {"amy", 300}, {"cat", 300}};
    EXPECT_EQ(scores, expected);
}

// The stand-ins through the game's own managers, in a headless engine.
class DesktopStandInTest : public DataFixture {
protected:
    // Kept apart from SetUp so that a test can choose its options, or put files in place, before
    // the services begin.
    void Start(DesktopServices::Options options) {
        services = std::make_unique<DesktopServices>(*engine, std::move(options));
    }
    void TearDown() override {
        // The services were built on the engine, so they must go before the base class destroys
        // it.
        services.reset();
        DataFixture::TearDown();
    }
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) engine->Tick(dt);
    }
    // Returns the number of frames it ran. At the limit, about 33 s of game time, it gives up
    // without failing, so the caller has to check the outcome itself.
    template <class Pred>
    int FramesUntil(Pred pred, int limit = 2000) {
        int n = 0;
        while (!pred() && n < limit) {
            engine->Tick(1.f / 60.f);
            ++n;
        }
        return n;
    }
    // Each row is parsed as a JSON document of its own, so a damaged one throws and fails the
    // test. A file that was never written gives an empty list.
    std::vector<nlohmann::json> AnalyticsLines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(DataPath(AnalyticsLog::kFileName));
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    std::unique_ptr<DesktopServices> services;
};

TEST_F(DesktopStandInTest, SignInAnswersAFrameOrMoreLater) {
    struct Case {
        std::optional<std::string> account;
        bool ok;
    };
    for (const Case& c : std::vector<Case>{{"local", true}, {"amy", true}, {std::nullopt, false}}) {
        SCOPED_TRACE(c.account.value_or("none"));
        // Each case needs a new engine and fresh singletons. The calls stay balanced with those of
        // the test framework, which has set up once already and will tear down once more.
        TearDown();
        SetUp();
        DesktopServices::Options options;
        options.account = c.account;
        Start(options);
        GPGSMgr* gpgs = GPGSMgr::Instance();
        gpgs->Initialize();
        int answers = 0;
        // Starts as the opposite of what is expected, so a callback that never runs cannot pass
        // for a right answer.
        bool result = !c.ok;
        gpgs->Login([&](bool ok) {
            ++answers;
            result = ok;
        });
        EXPECT_EQ(answers, 0);  // never inside the call
        // Even a full frame later the answer is still out; a game that relies on it straight after
        // the call would not work.
        Frames(1);
        EXPECT_EQ(answers, 0);
        FramesUntil([&] { return answers > 0; });
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(result, c.ok);
        // A refused sign-in must leave the user id empty.
        EXPECT_EQ(gpgs->GetUserID(), c.account && c.ok ? *c.account : "");
    }
}

TEST_F(DesktopStandInTest, CloudCopyRoundTripsThroughTheAccountsFolder) {
    DesktopServices::Options options;
    options.account = "amy";
    Start(options);
    GPGSMgr* gpgs = GPGSMgr::Instance();
    gpgs->Login([](bool) {});
    FramesUntil([&] { return gpgs->IsLogin(); });
    const Bytes record{2, 0, 0, 0, 1, 2, 3};
    int saved = 0;
    // Adds only successes, so a failed save runs the wait to its limit and is caught by the
    // assertion after it.
    gpgs->SaveToCloud(record, [&](bool ok) { saved += ok; });
    FramesUntil([&] { return saved > 0; });
    ASSERT_EQ(saved, 1);
    // The file is read without the manager, so a save and a load that share the same mistake would
    // still be noticed.
    std::ifstream in(DataPath("cloud/amy/game_data"), std::ios::binary);
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), record);

    Bytes loaded;
    bool ok = false;
    gpgs->LoadFromCloud([&](bool success, Bytes bytes) {
        ok = success;
        loaded = std::move(bytes);
    });
    FramesUntil([&] { return ok; });
    EXPECT_EQ(loaded, record);
}

TEST_F(DesktopStandInTest, AchievementsAndScoresOfTheAccount) {
    // With default options the account is "local", which the checks on the store below depend on.
    Start({});
    GPGSMgr* gpgs = GPGSMgr::Instance();
    gpgs->Login([](bool) {});
    FramesUntil([&] { return gpgs->IsLogin(); });
    gpgs->Achievement(GPGSIds::achievement_score_100, 100.0);
    int posted = 0;
    gpgs->PostingLeaderboard(1234, GPGSIds::leaderboard_scorerank, [&](bool ok) { posted += ok; });
    FramesUntil([&] { return posted > 0; });
    // The wait above ends with the score's answer; these frames let the achievement's own answer
    // reach the log.
    Frames(2);
    EXPECT_TRUE(log.Contains(std::string("Achievement - ") + GPGSIds::achievement_score_100 + " : True"));
    const CloudStore store = DesktopGamesSdk::Store();
    EXPECT_EQ(store.Achievements("local").at(GPGSIds::achievement_score_100), 100.0);
    EXPECT_EQ(store.BestScore("local", GPGSIds::leaderboard_scorerank), 1234);
}

TEST_F(DesktopStandInTest, ScreensOpenOverTheGameAndBackClosesThem) {
    // Scores are put into the folder before the services start, as if other accounts had played on
    // this machine.
    CloudStore store(platform.persistentDataPath() + "/cloud");
    std::string error;
    ASSERT_TRUE(store.ReportScore("amy", GPGSIds::leaderboard_scorerank, 5000, error));
    ASSERT_TRUE(store.ReportScore("local", GPGSIds::leaderboard_scorerank, 700, error));
    ASSERT_TRUE(store.ReportScore("bob", GPGSIds::leaderboard_scorerank, 90, error));
    ASSERT_TRUE(store.ReportProgress("local", GPGSIds::achievement_score_500, 100.0, error));
    Start({});
    GPGSMgr* gpgs = GPGSMgr::Instance();
    gpgs->Login([](bool) {});
    FramesUntil([&] { return gpgs->IsLogin(); });

    gpgs->ShowLeaderboard(GPGSIds::leaderboard_scorerank);
    engine::GameObject* board = services->games().overlay();
    ASSERT_NE(board, nullptr);
    auto* leaderboard = board->GetComponent<LeaderboardOverlay>();
    // 5000 for amy, 700 for local and 90 for bob put the signed-in account in second place.
    EXPECT_EQ(leaderboard->rank, 2);

    gpgs->ShowAchievement();  // replaces the open screen
    engine::GameObject* achievements = services->games().overlay();
    ASSERT_NE(achievements, nullptr);
    EXPECT_NE(achievements, board);
    EXPECT_EQ(achievements->GetComponent<AchievementsOverlay>()->unlocked, 1);
    Frames(1);

    bool gameSawBack = false;
    // The key is pressed for one frame and released in the next. The game would act on the
    // release, so that is what is read right after its tick.
    platform.PressKey(engine::KeyCode::Escape);
    Frames(1);
    platform.ReleaseKey(engine::KeyCode::Escape);
    engine->Tick(1.f / 60.f);
    gameSawBack = engine::Input::GetKeyUp(engine::KeyCode::Escape);
    EXPECT_FALSE(gameSawBack);  // the screen in front took it
    EXPECT_EQ(services->games().overlay(), nullptr);

    // The same keys once more with no screen open. The game now sees the release, which shows that
    // the first one was held back by the screen and not lost for some other reason.
    platform.PressKey(engine::KeyCode::Escape);
    Frames(1);
    platform.ReleaseKey(engine::KeyCode::Escape);
    engine->Tick(1.f / 60.f);
    EXPECT_TRUE(engine::Input::GetKeyUp(engine::KeyCode::Escape));  // nothing in front any more
}

TEST_F(DesktopStandInTest, AdsFillLoadWithinTheirTimeAndPayOnlyAWatchedAd) {
    Start({});
    auto* ads = AdsManager::CreateKept();
    ads->Init();
    const int frames =
        FramesUntil([&] { return services->ads().IsRewardedAdReady(AdsManager::continue_reward); });
    // With 60 frames a second the bounds are 16 and 98 frames. The 2 on either side allow for
    // answers that wait for a frame to begin.
    EXPECT_GE(frames, 0.3f * 60 - 2);
    EXPECT_LE(frames, (0.1f + 1.5f) * 60 + 2);
    FramesUntil([&] { return services->ads().IsInterstitialReady(AdsManager::gameplay); });

    int rewards = 0;
    ads->ShowRewarded([&] { ++rewards; }, AdsManager::continue_reward);
    AdOverlay* ad = AdOverlay::Current();
    ASSERT_NE(ad, nullptr);
    ASSERT_NE(ad->closeButton, nullptr);  // there from the start
    EXPECT_EQ(ad->closeButton->name(), "AdClose");
    // Shorter than the rewarded countdown, so closing now counts as leaving early and must pay
    // nothing.
    Frames(60);  // a second of it
    ad->Close();
    // The result of closing arrives through the queue, so it gets a few frames before the count is
    // read.
    Frames(3);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(AdOverlay::Current(), nullptr);

    // The ad just shown is used up, and the placement has to load another before it can be shown
    // again.
    FramesUntil([&] { return services->ads().IsRewardedAdReady(AdsManager::continue_reward); });
    ads->ShowRewarded([&] { ++rewards; }, AdsManager::continue_reward);
    ad = AdOverlay::Current();
    ASSERT_NE(ad, nullptr);
    // Runs the whole countdown plus two frames, so that rounding in the frame times cannot leave
    // it just short.
    Frames(static_cast<int>(AdOverlay::kRewardedSeconds * 60) + 2);
    EXPECT_TRUE(ad->CountdownDone());
    ad->Close();
    Frames(3);
    EXPECT_EQ(rewards, 1);

    int shown = 0;
    ads->ShowInter(
        AdsManager::gameplay, [&] { ++shown; }, nullptr);
    ad = AdOverlay::Current();
    ASSERT_NE(ad, nullptr);
    EXPECT_FALSE(ad->rewarded);
    Frames(static_cast<int>(AdOverlay::kInterstitialSeconds * 60) + 2);
    EXPECT_TRUE(ad->CountdownDone());
    // The callback of an interstitial is checked with the ad still open: unlike the reward, it
    // does not wait for the close.
    EXPECT_EQ(shown, 1);
}

TEST_F(DesktopStandInTest, AdModesAsTheCommandLineNamesThem) {
    EXPECT_EQ(DesktopAdsSdk::ParseMode("fill"), Mode::Fill);
    EXPECT_EQ(DesktopAdsSdk::ParseMode("slow"), Mode::Slow);
    EXPECT_EQ(DesktopAdsSdk::ParseMode("none"), Mode::None);
    EXPECT_EQ(DesktopAdsSdk::ParseMode("fail"), Mode::Fail);
    // The names are matched with their case, so "FILL" is no mode at all.
    EXPECT_FALSE(DesktopAdsSdk::ParseMode("FILL"));

    struct Case {
        Mode mode;
        bool readyIn5s;
        bool readyIn10s;
        int minFailures;  // of one placement in 12 s
    };
    for (const Case& c : std::vector<Case>{{Mode::Fill, true, true, 0},
                                           {Mode::Slow, false, true, 0},
                                           {Mode::None, false, false, 0},
                                           {Mode::Fail, false, false, 3}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        TearDown();
        SetUp();
        DesktopServices::Options options;
        options.ads = c.mode;
        Start(options);
        int shows = 0;
        auto* ads = AdsManager::CreateKept();
        ads->Init();
        // Asked for straight after Init, before anything has loaded, so the request has to wait
        // for its ad.
        ads->ShowInter(
            AdsManager::first_ad, [&] { ++shows; }, nullptr);
        // 300 frames are 5 s. Another 300 make 10 s and the last 120 make 12 s, the three moments
        // the cases speak of.
        Frames(300);
        EXPECT_EQ(services->ads().IsRewardedAdReady(AdsManager::main_reward), c.readyIn5s);
        EXPECT_EQ(shows, c.mode == Mode::Fill ? 1 : 0);  // slow loads are later than the 4 s a request waits
        Frames(300);
        EXPECT_EQ(services->ads().IsRewardedAdReady(AdsManager::main_reward), c.readyIn10s);
        Frames(120);
        // A failed load is asked again 3 s later, each time in the log.
        const int failures = log.Count("[ads] " + AdsManager::main_reward + " failed to load");
        // A lower bound, because the time each load takes before it fails comes on top of the
        // pause between tries.
        EXPECT_GE(failures, c.minFailures);
        // The None mode belongs here as well: its ads do not become ready, yet it must not report
        // a failed load.
        if (c.mode != Mode::Fail) {
            EXPECT_EQ(failures, 0);
        }
    }
}

TEST_F(DesktopStandInTest, AnalyticsLinesOnceCollectionIsOn) {
    Start({});
    auto* fcm = FcmMgr::Instance();
    fcm->SpendVirtualCurrency("Name_2001_Upgrade_2", "gold", 300);  // collection still off: not kept
    fcm->Init();
    // Waits for the work that Init started, so that the check after it does not depend on timing.
    services->analytics().Join();
    EXPECT_TRUE(services->analytics().collectionEnabled());
    Frames(1);
    EXPECT_EQ(fcm->dependencyStatus(), AnalyticsSdk::DependencyStatus::Available);
    fcm->SpendVirtualCurrency("Shop_Name_Gem_1", "ads", 1);
    const auto lines = AnalyticsLines();
    // Two events were sent but one is kept, which shows that the first was dropped and not stored
    // for later.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "spend_virtual_currency");
    EXPECT_EQ(lines[0]["item"], "Shop_Name_Gem_1");
    EXPECT_EQ(lines[0]["currency"], "ads");
    EXPECT_EQ(lines[0]["value"], 1);
    // The value differs from run to run, so only its type is checked.
    EXPECT_TRUE(lines[0]["time"].is_string());
}

}  // namespace

namespace {

// Shared with the writing child: how far its saves got.
struct WriteProgress {
    // Set before a write begins, while done is set after it has returned. At any moment started
    // therefore equals done or is one ahead, which is what the final check builds on.
    std::atomic<std::int32_t> started;
    std::atomic<std::int32_t> done;
};

TEST_F(CloudStoreTest, KillDuringRepeatedWritesLeavesTheLastOrTheNextCopy) {
    CloudStore store(root.string());
    // Shared memory stays common to both processes after the fork; in ordinary memory the parent
    // would not see the child's counts.
    auto* progress = static_cast<WriteProgress*>(
        ::mmap(nullptr, sizeof(WriteProgress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(progress, MAP_FAILED);
    // A fixed seed repeats the same choices on each run, although the exact moment of each kill
    // still depends on the machine.
    std::mt19937 rng(20240807);
    // The gold amount marks which write an image came from, so the reader can tell the copies
    // apart.
    auto image = [](std::int32_t gold) {
        SaveImage record;
        record.version = 2;
        record.mGold = gold;
        record.entries = {HasObjectInfo{2001, 1, 0, true, true, 0}, HasObjectInfo{1001, 1, 0, true, true, 0}};
        record.count = 2;
        return SaveImageCodec::Encode(record);
    };
    for (int round = 0; round < 60; ++round) {
        // Reset before the fork, while no child is running that could change them.
        progress->started = 0;
        progress->done = 0;
        // Waiting for one to three finished writes means that the file found afterwards belongs to
        // this round.
        const int target = 1 + static_cast<int>(rng() % 3);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::string error;
            // The loop has no end of its own: the parent's kill stops it. On a failed write the
            // child leaves with _exit, which skips the cleanup it inherited from the parent.
            for (std::int32_t i = 1;; ++i) {
                progress->started = i;
                if (!store.WriteSavedGame("local", "game_data", image(100000 * round + i), error)) ::_exit(3);
                progress->done = i;
            }
        }
        // Counts turns of the waiting loop as a rough clock: spins / target is about the length of
        // one write.
        long spins = 0;
        while (progress->done < target) ++spins;
        // A random pause of up to about one write spreads the kills over its whole course. With
        // 9000 spins for 3 writes the pause is 0 to 3000 turns. The fence keeps the compiler from
        // removing the empty loop.
        for (long s = static_cast<long>(rng() % static_cast<unsigned long>(spins / target + 1)); s > 0; --s)
            std::atomic_signal_fence(std::memory_order_seq_cst);
        ::kill(pid, SIGKILL);
        // Waiting for the child also makes sure it is gone before its folder is read.
        int status = 0;
        ::waitpid(pid, &status, 0);

        Bytes bytes;
        std::string error;
        ASSERT_TRUE(store.ReadSavedGame("local", "game_data", bytes, error)) << error;
        SaveImage found;
        // Whatever moment the kill hit, the file must decode without a problem; a mixture of two
        // saves is not allowed.
        ASSERT_TRUE(SaveImageCodec::Decode(bytes, found).Problem().empty()) << "round " << round;
        // Taking off the round's base leaves the number of the write. A copy left from an earlier
        // round would come out negative, such as 200005 - 300000 in round 3.
        const std::int32_t gold = found.mGold - 100000 * round;
        // A kill in the middle of a write leaves the finished copy, done. A kill after the new
        // copy is in place but before the count moves on leaves started.
        EXPECT_TRUE(gold == progress->done || gold == progress->started)
            << "round " << round << ": found " << gold << ", written " << progress->done;
    }
    ::munmap(progress, sizeof(WriteProgress));
    // The next write clears what the killed writers left beside the file.
    std::string error;
    ASSERT_TRUE(store.WriteSavedGame("local", "game_data", image(1), error));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root / "local")) ++files;
    // Just the saved game itself may remain; the leftovers of 60 killed writers would otherwise
    // pile up in the account's folder.
    EXPECT_EQ(files, 1);
}

}  // namespace
