/*
 * Boots StartScene on a simulated clock with fake ads, games and analytics services, and checks
 * which save record wins, in which frame the loading steps run and when the main scene is
 * requested. A test first sets up dat.bin, the stored account, the fakes' answers and the intro
 * length, then calls Open, which loads the Boot scene built by BuildBoot. RunToMain ticks until
 * the main scene's builder has raised mainBuilds. Results are read from UserData, the log, the
 * files and the kept StartScene object. Calling TearDown and SetUp inside a test stands for a new
 * process.
 */
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DataFixture.h"
#include "FakeAdsSdk.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "game/data/SaveImageCodec.h"
#include "game/services/AdsManager.h"
#include "game/services/StartScene.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The boot with an intro animation of a chosen length, a main scene that only counts its builds, and
// fake services. Frames are 0.02 s.
class StartSceneTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        // The flag is static and outlives the scene, so a value of true left by an earlier boot
        // would make the next one look finished from its first frame.
        StartScene::isLoadComplete = false;
        mainBuilds = 0;
        boot = nullptr;
        AdsSdk::Install(&ads);
        // The builders hold a pointer to this fixture, so these scenes must not be loaded after it
        // is gone.
        engine::SceneManager::Register("Boot", [this](engine::Scene&) { BuildBoot(); });
        engine::SceneManager::Register(StartScene::kMainScene, [this](engine::Scene&) { ++mainBuilds; });
    }
    void TearDown() override {
        // The fake ads stay installed until the base class has finished, so whatever runs during
        // its teardown still finds them.
        DataFixture::TearDown();
        AdsSdk::Install(nullptr);
        StartScene::isLoadComplete = false;
    }
    void BuildBoot() {
        auto* intro = engine::GameObject::Create("Intro");
        engine::DontDestroyOnLoad(intro);
        auto* animation = intro->AddComponent<engine::Animation>();
        // The component does not start the clip by itself; playing it is left to StartScene, which
        // gets the component through mAniBI.
        animation->playAutomatically = false;
        auto clip = std::make_shared<engine::AnimationClip>("Intro");
        // introSeconds is read here, while the scene is being built, so a test must change it
        // before Open.
        clip->setLength(introSeconds);
        animation->AddClip(clip);
        engine::GameObject* bootObject = engine::GameObject::Create("StartScene");
        engine::DontDestroyOnLoad(bootObject);  // both kept, so the test can read the state afterwards
        boot = bootObject->AddComponent<StartScene>();
        boot->mAniBI = animation;
        AdsManager::CreateKept();
    }
    // Runs the first frame itself. RunToMain does not count that frame, which matters to tests
    // that compare frame counts.
    void Open() {
        engine::SceneManager::LoadScene("Boot");
        engine->Tick(0.02f);
    }
    // Frames until the main scene was built (at most `limit`); returns how many ran.
    int RunToMain(int limit = 400) {
        // The limit of 400 frames is 8 s of game time and keeps a boot that never finishes from
        // hanging the test. Reaching it is not a failure here; the caller's own checks have to
        // notice.
        int n = 0;
        while (mainBuilds == 0 && n < limit) {
            engine->Tick(0.02f);
            ++n;
        }
        return n;
    }
    // A sound record image of a player with this much gold.
    Bytes Record(std::int32_t gold) {
        // The record is made from a separate UserData, not the instance the boot loads into. Both
        // objects are equipped because a record with 2001 unequipped is refused, as the test of
        // unsound copies shows.
        UserData probe;
        probe.mGold = gold;
        probe.AddObjectInfo(HasObjectInfo{2001, 3, 0, true, true, 0});
        probe.AddObjectInfo(HasObjectInfo{1001, 2, 0, true, true, 0});
        return probe.SaveDataToBytes();
    }
    void WriteLocal(std::int32_t gold) { WriteData("dat.bin", Record(gold)); }

    FakeAdsSdk ads;
    // Null until BuildBoot has run. The object is kept across the scene change, so the pointer can
    // still be read once the main scene is up.
    StartScene* boot = nullptr;
    float introSeconds = 1.5f;
    int mainBuilds = 0;
};

TEST_F(StartSceneTest, AccountChoiceTable) {
    struct Case {
        const char* name;
        bool signIn;
        std::string storedAccount;
        bool cloudCopy;  // the account has a saved game
        std::int32_t expectedGold;
        bool cloudRead;
        std::string accountAfter;
    };
    // Gold tells the source of the record: 111 is the local file, 555 the cloud copy. For example,
    // with player-0 stored and player-1 signed in the ids differ, the cloud is read and 555 wins;
    // without a cloud copy the read still happens, but 111 stays. A cancelled sign-in empties the
    // stored account, even when it was player-1.
    const std::vector<Case> cases = {
        {"sign-in cancelled", false, "player-1", true, 111, false, ""},
        {"same account as last time", true, "player-1", true, 111, false, "player-1"},
        {"first run with a cloud copy", true, "", true, 555, true, "player-1"},
        {"another account with a cloud copy", true, "player-0", true, 555, true, "player-1"},
        {"another account without a cloud copy", true, "player-0", false, 111, true, "player-1"},
        {"an id that differs in case only", true, "Player-1", true, 555, true, "player-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp once, so the loop closes that boot before opening
        // its own; the last one is closed by the framework.
        TearDown();
        SetUp();
        WriteLocal(111);
        engine::PlayerPrefs::SetString(StartScene::KEY_ACCOUNT, c.storedAccount);
        games.loginResult = c.signIn;
        // Opens are counted as a difference, so those of earlier rows do not matter.
        const std::size_t opensBefore = games.opens.size();
        // Cleared first, so that a row without a cloud copy does not inherit the one from the row
        // before.
        games.savedGame.reset();
        if (c.cloudCopy) games.savedGame = Record(555);
        Open();
        RunToMain();
        UserData* user = UserData::Instance();
        EXPECT_EQ(user->mGold, c.expectedGold);
        EXPECT_EQ(games.opens.size() - opensBefore, c.cloudRead ? 1u : 0u);
        // The default "?" tells a missing key from an account stored as an empty string.
        EXPECT_EQ(engine::PlayerPrefs::GetString(StartScene::KEY_ACCOUNT, "?"), c.accountAfter);
        EXPECT_EQ(boot->isLink, c.signIn ? 10 : 0);
        // The file on the device holds the record the boot chose.
        SaveImage onDisk;
        SaveImageCodec::Decode(ReadData("dat.bin"), onDisk);
        EXPECT_EQ(onDisk.mGold, c.expectedGold);
        // The ids are compared only after a successful sign-in, so the cancelled row must not log
        // this line.
        EXPECT_EQ(log.Contains("[Account] compare " + c.storedAccount + ", player-1"), c.signIn);
        EXPECT_TRUE(log.Contains(c.signIn ? "GPGS 로그인 성공 player-1" : "GPGS 로그인 실패 or 취소"));
    }
}

TEST_F(StartSceneTest, CancelledSignInThenSignInReadsTheCloudNextTime) {
    WriteLocal(111);
    games.savedGame = Record(777);
    games.loginResult = false;
    Open();
    RunToMain();
    EXPECT_EQ(UserData::Instance()->mGold, 111);
    EXPECT_EQ(engine::PlayerPrefs::GetString(StartScene::KEY_ACCOUNT, "?"), "");
    EXPECT_EQ(boot->isCloudLoadSuccess, -1);  // never asked

    // The next process: this time the player signs in.
    TearDown();
    SetUp();
    // The fake keeps its saved game over the restart, but also its refused login, so only the
    // login is set again. The empty account stored by the first boot differs from player-1, which
    // makes this boot read the cloud.
    games.loginResult = true;
    Open();
    RunToMain();
    EXPECT_EQ(UserData::Instance()->mGold, 777);
    // The values seen in these tests are -1 for a cloud never asked, 0 for a copy that was refused
    // and 10 for one that was loaded.
    EXPECT_EQ(boot->isCloudLoadSuccess, 10);
    EXPECT_EQ(engine::PlayerPrefs::GetString(StartScene::KEY_ACCOUNT, "?"), "player-1");
}

TEST_F(StartSceneTest, CloudCopyIsWrittenLocallyBeforeAnalyticsStart) {
    WriteLocal(111);
    games.savedGame = Record(555);
    // The analytics check gets no answer until Release, so reaching the main scene also shows that
    // the boot does not wait for it.
    analytics.holdCheck = true;
    std::vector<std::string> order;
    const int sink = engine::Debug::AddSink([&](engine::LogLevel, std::string_view line) {
        if (line.find("FilePath : ") != std::string_view::npos) order.push_back("saved");
        if (line.find("애널리틱스 초기화") != std::string_view::npos) order.push_back("analytics");
    });
    Open();
    RunToMain();
    // The sink refers to the local vector order, so it must be removed before the test returns.
    engine::Debug::RemoveSink(sink);
    EXPECT_EQ(analytics.checks, 1);
    // Equality of the whole list also demands that the record is saved exactly once in this boot.
    EXPECT_EQ(order, (std::vector<std::string>{"saved", "analytics"}));
    analytics.Release();
}

TEST_F(StartSceneTest, UnsoundCloudCopyNeverReplacesTheLocalRecord) {
    const Bytes sound = Record(555);
    Bytes unknownVersion = sound;
    unknownVersion[0] = 3;
    UserData unequipped;
    unequipped.AddObjectInfo(HasObjectInfo{2001, 1, 0, true, false, 0});
    unequipped.AddObjectInfo(HasObjectInfo{1001, 1, 0, true, true, 0});
    // Four ways to be unsound: the last 9 bytes missing, version 3 in the first byte, only three
    // bytes in all, and a readable record whose object 2001 is not equipped.
    for (const Bytes& cloud : {Bytes(sound.begin(), sound.end() - 9), unknownVersion, Bytes{2, 0, 0},
                               unequipped.SaveDataToBytes()}) {
        SCOPED_TRACE(cloud.size());
        TearDown();
        SetUp();
        WriteLocal(111);
        // An empty stored account differs from player-1, so the boot is sure to ask for the cloud
        // copy.
        engine::PlayerPrefs::SetString(StartScene::KEY_ACCOUNT, "");
        games.savedGame = cloud;
        Open();
        RunToMain();
        EXPECT_EQ(UserData::Instance()->mGold, 111);
        // The local file must hold the same bytes as before, not just the same gold.
        EXPECT_EQ(ReadData("dat.bin"), Record(111));
        EXPECT_EQ(boot->isCloudLoadSuccess, 0);
        EXPECT_TRUE(log.Contains("[Account] the cloud copy is not a sound record"));
        // The account is recorded although its copy was refused, so the next boot with player-1
        // counts as the same account and stays with the local record.
        EXPECT_EQ(engine::PlayerPrefs::GetString(StartScene::KEY_ACCOUNT, "?"), "player-1");
    }
}

TEST_F(StartSceneTest, StepsRunOneAFrameWithEveryLine) {
    WriteLocal(111);
    Open();
    RunToMain();
    const std::vector<std::string> expected = {"GPGS 로그인 성공 player-1",
                                               "[Account] compare , player-1",
                                               "Loading game progress from the cloud.",
                                               "==========================로드 성공",
                                               "==========================계정 연동 기록",
                                               "==========================애널리틱스 초기화",
                                               "==========================광고 초기화"};
    std::vector<std::string> seen;
    // Picks the expected lines out of the log in the order they were written. Other lines may
    // stand between them, but one that is missing, repeated or out of order breaks the comparison.
    for (const auto& line : log.lines())
        for (const auto& e : expected)
            if (line.text == e) seen.push_back(e);
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(ads.initializeAsked);
    EXPECT_TRUE(StartScene::isLoadComplete);
}

// Each step of the loading in its own frame and in its order, watched frame by frame: what each log line
// of the boot finds done when it is written, and the frame in which each step's work first shows.
TEST_F(StartSceneTest, EachStepTakesItsFrameInItsOrder) {
    WriteLocal(111);
    engine::PlayerPrefs::SetString(StartScene::KEY_ACCOUNT, "player-0");  // another account: a cloud read
    struct Line {
        int frame;
        std::string text;
        std::string account;  // "KeyAccount" as the line is written
        int analyticsChecks;
        bool adsStarted;
        bool loadComplete;
    };
    std::vector<Line> lines;
    int frame = 0;
    const std::thread::id main = std::this_thread::get_id();
    // The state is copied while the line is being written, because several steps share a frame and
    // a look after the tick could not tell their order.
    const int sink = engine::Debug::AddSink([&](engine::LogLevel, std::string_view text) {
        if (std::this_thread::get_id() != main) return;  // the analytics check answers on its own thread
        lines.push_back({frame, std::string(text),
                         engine::PlayerPrefs::GetString(StartScene::KEY_ACCOUNT, ""), analytics.checks,
                         ads.initializeAsked, StartScene::isLoadComplete});
    });
    // The first frame after each tick at which a step's work shows.
    int tablesFrame = 0, signInFrame = 0, analyticsFrame = 0;
    // Loaded without Open, so that the very first tick is counted too and becomes frame 1. That
    // leaves 0 free to mean "not seen yet" in the three variables above.
    engine::SceneManager::LoadScene("Boot");
    while (mainBuilds == 0 && frame < 400) {
        ++frame;
        engine->Tick(0.02f);
        if (!tablesFrame && !TableDataMgr::_DatObject.mArrayData.empty()) tablesFrame = frame;
        if (!signInFrame && games.initializeCalls > 0) signInFrame = frame;
        if (!analyticsFrame && analytics.checks > 0) analyticsFrame = frame;
    }
    engine::Debug::RemoveSink(sink);
    // Finds the first line that begins with the text. The references it returns stay valid because
    // the sink is gone and lines no longer grows.
    auto at = [&](const std::string& text) -> const Line& {
        for (const Line& line : lines)
            if (line.text.rfind(text, 0) == 0) return line;
        // A missing line fails the test but does not stop it; the static empty Line, with frame 0,
        // keeps the returned reference valid.
        ADD_FAILURE() << "no line " << text;
        static const Line none{};
        return none;
    };
    const Line& preferences = at("Set Language : ");
    EXPECT_EQ(tablesFrame, preferences.frame) << "the tables at the end of the first frame";
    EXPECT_EQ(signInFrame, preferences.frame + 1) << "the sign-in a frame later";
    EXPECT_GT(at("[Account] compare player-0, player-1").frame, signInFrame);
    const Line& record = at("=========== Data Load Start ===========");
    EXPECT_GE(record.frame, at("Cloud Data is None.").frame);

    const Line& loaded = at("==========================로드 성공");
    // If the local record is read in frame r, the load success and the account line come in r + 1,
    // and the analytics and advertising lines in r + 2.
    EXPECT_EQ(loaded.frame, record.frame + 1) << "a frame after the local record";
    EXPECT_EQ(loaded.account, "player-0");
    const Line& recorded = at("==========================계정 연동 기록");
    EXPECT_EQ(recorded.frame, loaded.frame);
    EXPECT_EQ(recorded.account, "player-1") << "the account is recorded between the two lines";
    EXPECT_EQ(recorded.analyticsChecks, 0);
    // The check count was still 0 at the account line, yet the check shows in that same frame, so
    // analytics start after the account is stored.
    EXPECT_EQ(analyticsFrame, loaded.frame) << "analytics start right after";

    const Line& analyticsUp = at("==========================애널리틱스 초기화");
    EXPECT_EQ(analyticsUp.frame, loaded.frame + 1) << "a frame after analytics";
    EXPECT_EQ(analyticsUp.analyticsChecks, 1);
    EXPECT_FALSE(analyticsUp.adsStarted);
    // Together with the checks around it this fixes the order inside one frame: analytics line,
    // advertising start, isLoadComplete set, advertising line.
    EXPECT_FALSE(at("RewardedAd Load Success : ").loadComplete) << "the advertising starts before the end";
    const Line& adsUp = at("==========================광고 초기화");
    EXPECT_EQ(adsUp.frame, analyticsUp.frame);
    EXPECT_TRUE(adsUp.adsStarted);
    EXPECT_TRUE(adsUp.loadComplete);
    EXPECT_EQ(mainBuilds, 1);
}

TEST_F(StartSceneTest, SignInAndCloudAreWaitedForWithoutLimit) {
    WriteLocal(111);
    games.loginAnswer = FakeGamesSdk::Answer::Later;
    games.cloudAnswer = FakeGamesSdk::Answer::Later;
    games.savedGame = Record(555);
    Open();
    for (int i = 0; i < 1000; ++i) engine->Tick(0.02f);  // 20 s
    EXPECT_EQ(mainBuilds, 0);
    EXPECT_FALSE(StartScene::isLoadComplete);
    // Delivers the sign-in answer alone. The cloud request that follows is held back as well, so
    // another 500 frames, or 10 s, must pass without the loading ending.
    games.Deliver();  // signed in
    for (int i = 0; i < 500; ++i) engine->Tick(0.02f);
    EXPECT_FALSE(StartScene::isLoadComplete);
    games.DeliverAll();  // the cloud copy comes in
    RunToMain();
    EXPECT_EQ(mainBuilds, 1);
    EXPECT_EQ(UserData::Instance()->mGold, 555);
}

TEST_F(StartSceneTest, LoadingDoneBeforeTheAnimationWaitsForIt) {
    introSeconds = 1.5f;
    Open();
    const int frames = RunToMain();
    // Loading takes a handful of frames; the request waits for the 75 frames of the animation, and the
    // switch itself comes a frame or two after it.
    EXPECT_GE(frames, 74);
    // The animation takes 1.5 / 0.02 = 75 frames and Open has already run one of them, hence the
    // lower bound of 74; the upper one leaves a few frames for the scene change.
    EXPECT_LE(frames, 79);
}

TEST_F(StartSceneTest, LoadingDoneAfterTheAnimationRequestsTheSceneTheNextFrame) {
    introSeconds = 0.1f;
    games.loginAnswer = FakeGamesSdk::Answer::Later;
    Open();
    // The intro lasts 5 frames, so after these 50 it is long over and the missing sign-in is what
    // holds the boot at step 1.
    for (int i = 0; i < 50; ++i) engine->Tick(0.02f);
    EXPECT_EQ(boot->nStep, 1);
    games.Deliver();
    int frames = 0;
    // Stops right after the tick that completes the loading. nStep must still be 1 then and become
    // 2 with exactly one more tick.
    while (!StartScene::isLoadComplete && frames < 50) {
        engine->Tick(0.02f);
        ++frames;
    }
    ASSERT_TRUE(StartScene::isLoadComplete);
    EXPECT_EQ(boot->nStep, 1);
    engine->Tick(0.02f);
    EXPECT_EQ(boot->nStep, 2);
}

TEST_F(StartSceneTest, MainSceneIsRequestedExactlyOnce) {
    Open();
    RunToMain();
    // The boot object survives the scene change and goes on being updated, so a request repeated
    // within these 200 frames would raise mainBuilds above 1.
    for (int i = 0; i < 200; ++i) engine->Tick(0.02f);
    EXPECT_EQ(mainBuilds, 1);
}

}  // namespace
