// The game's own managers over the phone's bridges, frame by frame through a headless engine: the
// SDKs answer on their Java thread, and the game hears of it in a later frame, on the frame loop's.
#include <memory>

#include "JniFixture.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "game/data/Globals.h"
#include "game/scenes/ProcessState.h"
#include "game/services/AdsManager.h"
#include "game/services/FcmMgr.h"
#include "game/services/GPGSMgr.h"
#include "game/services/PlayfabFacebook.h"
#include "game/services/android/AndroidServices.h"

namespace jnitest {
namespace {

// Callbacks reach the game through Tick() alone while a test body runs, since these tests do not
// call Deliver() or Settle(). The platform is declared before the engine built on it, so it is
// destroyed after it.
class ServicesEndToEndTest : public JniTest {
protected:
    void SetUp() override {
        JniTest::SetUp();
        engine = std::make_unique<engine::Engine>(platform);
        // The managers are reached through process-wide instances, so state from an earlier test
        // is reset before the services are made.
        ResetProcessState();
        services = std::make_unique<AndroidServices>(*engine);
    }
    void TearDown() override {
        // The services were built on the engine and go first. Both go before the base TearDown, so
        // whatever the VM reports about their shutdown still fails this test.
        services.reset();
        engine.reset();
        JniTest::TearDown();
    }
    // Frames of 0.05 s, letting the SDKs' Java thread finish its work between them.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Waiting before the tick makes the number of frames predictable: an answer already
            // asked for is queued by the time the frame runs.
            ASSERT_TRUE(AwaitJava());
            engine->Tick(0.05f);
        }
    }
    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<AndroidServices> services;
};

TEST_F(ServicesEndToEndTest, SignInAndTheCloudCopyGoThroughPlayGames) {
    Script("games.auth", "yes");
    GPGSMgr* gpgs = GPGSMgr::Instance();
    std::optional<bool> signedIn;
    gpgs->Login([&](bool ok) { signedIn = ok; });
    Frames(6);
    ASSERT_EQ(signedIn, true);
    EXPECT_EQ(gpgs->mUserID, "g0123456789");

    std::optional<bool> saved;
    gpgs->SaveToCloud({7, 8, 9}, [&](bool ok) { saved = ok; });
    Frames(6);
    EXPECT_EQ(saved, true);
    std::optional<std::vector<std::uint8_t>> loaded;
    // Bytes are stored only on success, so a failed load and a missing answer both leave the
    // optional empty and fail the comparison.
    gpgs->LoadFromCloud([&](bool ok, std::vector<std::uint8_t> bytes) {
        if (ok) loaded = std::move(bytes);
    });
    Frames(6);
    EXPECT_EQ(loaded, (std::vector<std::uint8_t>{7, 8, 9}));
    EXPECT_TRUE(log.Contains("Cloud Save Success."));
    EXPECT_TRUE(log.Contains("Cloud Load Success."));
}

TEST_F(ServicesEndToEndTest, ARewardedAdPaysItsRewardAndTheAnalyticsAndSocialSdksStart) {
    AdsManager* ads = AdsManager::CreateKept();
    ads->Init();
    FcmMgr::Instance()->Init();
    engine::GameObject::Create("Social")->AddComponent<PlayfabFacebook>();
    // These frames let the ad finish loading before it is shown.
    Frames(4);
    int rewards = 0;
    ads->ShowRewarded([&] { ++rewards; }, AdsManager::main_reward);
    Frames(4);
    // One showing pays exactly once; a reward reported twice would give 2.
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(log.Contains("RewardedAd Load Success : " + AdsManager::main_reward));
    EXPECT_TRUE(log.Contains("Success resolve : Available"));
    // Reading the record empties it, so it is taken once and the checks below share the copy.
    const auto calls = Calls();
    EXPECT_TRUE(Has(calls, "AppLovinSdk.initialize key=" + AdsManager::SdkKey() + " provider=max"));
    EXPECT_TRUE(Has(calls, "rewarded.showAd " + AdsManager::main_reward));
    EXPECT_TRUE(Has(calls, "setAnalyticsCollectionEnabled true"));
    EXPECT_TRUE(Has(calls, "AppEventsLogger.activateApp"));
}

}  // namespace
}  // namespace jnitest
