/*
 * Drives the ads manager against a fake SDK and counts what comes back: rewards, give-up calls and
 * the times a popup is switched on. The fixture installs the fake, builds a UI manager with two
 * bare popups and creates the manager; a test then picks how loads and shows end and calls Init,
 * which starts the loading. Time passes only through engine ticks of a fixed step, so ready checks
 * 0.25 s apart and load retries 3 s apart are measured in game time, not by a real clock. Several
 * checks sit just before and just after such a moment, so changing either interval means changing
 * the run lengths here.
 */
#include <string>
#include <vector>

#include "DataFixture.h"
#include "FakeAdsSdk.h"
#include "engine/core/Time.h"
#include "game/services/AdsManager.h"
#include "game/ui/UIManager.h"

namespace {

using Units = std::vector<std::string>;

// Counts how often its object was switched on.
class ShownCounter : public engine::Cloneable<ShownCounter> {
public:
    int shown = 0;
    void OnEnable() override { ++shown; }
};

class AdsManagerTest : public DataFixture {
protected:
    // The fake goes in before the manager is created, so whatever the manager asks of the SDK
    // reaches it.
    void SetUp() override {
        DataFixture::SetUp();
        AdsSdk::Install(&sdk);
        auto* uiObject = engine::GameObject::Create("UIManager");
        ui = uiObject->AddComponent<UIManager>();
        ui->loadingPopUp = Popup("LoadingPopUp");
        ui->noAdsPopUp = Popup("NoAdsPopUp");
        loadingShown = ui->loadingPopUp->GetComponent<ShownCounter>();
        ads = AdsManager::CreateKept();
        engine->Tick(0.02f);
        // Only the loading popup's counter starts from zero here; a test that reads the other
        // popup's counter has to reset it itself.
        loadingShown->shown = 0;
    }
    void TearDown() override {
        // The time scale is global and one test ends at 0.5, so it is put back before the next
        // test can inherit it.
        engine::Time::setTimeScale(1.f);
        DataFixture::TearDown();
        // The fake is a member of this fixture and dies with it, so the installed pointer has to
        // be cleared. It happens after the base teardown, which can then still reach the SDK.
        AdsSdk::Install(nullptr);
    }
    // The counter is added before the object is switched off, so each later switch from off to on
    // raises it by one.
    engine::GameObject* Popup(const std::string& name) {
        auto* popup = engine::GameObject::Create(name);
        popup->AddComponent<ShownCounter>();
        popup->SetActive(false);
        return popup;
    }
    // Runs frames of `step` seconds for `seconds` in all.
    void Run(float seconds, float step = 0.05f) {
        // The small tolerance absorbs float rounding: twenty steps of 0.05 may add up to slightly
        // under 1, and without it Run(1) could tick a 21st time.
        for (float t = 0; t < seconds - 1e-4f; t += step) engine->Tick(step);
    }
    bool Loading() const { return ui->loadingPopUp->activeSelf(); }
    bool NoAds() const { return ui->noAdsPopUp->activeSelf(); }

    FakeAdsSdk sdk;
    // These three point at components that belong to engine objects, so the fixture never deletes
    // them.
    UIManager* ui = nullptr;
    ShownCounter* loadingShown = nullptr;
    AdsManager* ads = nullptr;
    int rewards = 0;
};

TEST_F(AdsManagerTest, PlacementsAndKeyHaveTheProductForms) {
    const Units units = {
        AdsManager::first_ad,           AdsManager::gameplay,        AdsManager::main_reward,
        AdsManager::shop_reward,        AdsManager::gameover_reward, AdsManager::continue_reward,
        AdsManager::shop_character,     AdsManager::shop_weapon,     AdsManager::shop_character_upgrade,
        AdsManager::shop_weapon_upgrade};
    for (const std::string& unit : units) {
        EXPECT_EQ(unit.size(), 16u) << unit;
        EXPECT_EQ(unit.find_first_not_of("0123456789abcdef"), std::string::npos) << unit;
        // Each id must occur once in the list: two placements sharing one would make the count 2.
        // A new placement has to be added to the list above to be covered.
        EXPECT_EQ(std::count(units.begin(), units.end(), unit), 1) << unit;
    }
    const std::string& key = AdsManager::SdkKey();
    EXPECT_EQ(key.size(), 86u);
    EXPECT_EQ(key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
}

TEST_F(AdsManagerTest, InitLoadsEveryPlacementOnceTheSdkIsUp) {
    // Holding back the SDK's start separates the two halves of Init: the key and the start request
    // go out at once, the loads wait for FinishInit.
    sdk.initializeAtOnce = false;
    ads->Init();
    EXPECT_EQ(sdk.sdkKey, AdsManager::SdkKey());
    EXPECT_TRUE(sdk.initializeAsked);
    EXPECT_TRUE(sdk.rewardedLoads.empty());

    sdk.FinishInit();
    // The vectors are compared element by element, so the order of the loads is fixed here as well
    // as their number.
    EXPECT_EQ(sdk.rewardedLoads,
              (Units{AdsManager::main_reward, AdsManager::shop_reward, AdsManager::gameover_reward,
                     AdsManager::continue_reward, AdsManager::shop_character, AdsManager::shop_weapon,
                     AdsManager::shop_character_upgrade, AdsManager::shop_weapon_upgrade}));
    EXPECT_EQ(sdk.interLoads, (Units{AdsManager::first_ad, AdsManager::gameplay}));
    // Eight rewarded and two interstitial placements make ten, so one unrelated error in the log
    // would fail this too.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 10);  // each "Load Success" line is at error level
    EXPECT_TRUE(log.Contains("RewardedAd Load Success : " + AdsManager::main_reward));
    EXPECT_TRUE(log.Contains("InterstitialAd Load Success : " + AdsManager::gameplay));
}

// No frame runs between the request and the first checks: with a ready ad, the show, the reward
// and the new load all happen inside the call.
TEST_F(AdsManagerTest, ReadyAdShowsAtOnceAndItsRewardRunsOnce) {
    ads->Init();
    ads->ShowRewarded([this] { ++rewards; }, AdsManager::continue_reward);
    EXPECT_EQ(loadingShown->shown, 1);  // shown and hidden again within the request
    EXPECT_FALSE(Loading());
    EXPECT_EQ(sdk.rewardedShows, Units{AdsManager::continue_reward});
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(log.Contains("HandleRewardedAdRewarded event received for 1 Reward"));
    EXPECT_EQ(sdk.LoadsOf(AdsManager::continue_reward), 2);  // the closed ad is replaced
    // Five seconds outlast the four a waiting request takes to give up, so a check routine left
    // running would show the notice by now.
    Run(5.f);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(NoAds());
}

TEST_F(AdsManagerTest, ASecondGiveUpWhileTheNoticeShowsShowsItAgain) {
    sdk.initializeAtOnce = false;  // the SDK never starts
    ads->Init();
    auto* noAdsShown = ui->noAdsPopUp->GetComponent<ShownCounter>();
    // The two requests start 1 s apart and each gives up after about 4 s. At 4.1 s only the first
    // has done so; at 5.1 s the second has too.
    noAdsShown->shown = 0;
    ads->ShowRewarded([this] { ++rewards; }, AdsManager::main_reward);
    Run(1.f);
    ads->ShowRewarded([this] { ++rewards; }, AdsManager::shop_weapon);
    Run(3.1f);
    ASSERT_TRUE(NoAds());
    EXPECT_EQ(noAdsShown->shown, 1);
    Run(1.f);
    EXPECT_TRUE(NoAds());
    EXPECT_EQ(noAdsShown->shown, 2) << "switched off and on, so its fade starts again";
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdsManagerTest, AdReadyOneSecondLaterShowsAtTheNextCheck) {
    sdk.load = FakeAdsSdk::Load::Hold;
    sdk.show = FakeAdsSdk::Show::Hold;
    ads->Init();
    ads->ShowRewarded([this] { ++rewards; }, AdsManager::main_reward);
    EXPECT_TRUE(Loading());
    Run(1.0f);
    // A finished load does not show the ad by itself. The waiting request finds it at its next
    // check, 0.25 s or five frames later.
    sdk.CompleteLoad(AdsManager::main_reward, true);
    EXPECT_TRUE(sdk.rewardedShows.empty());
    EXPECT_TRUE(Loading());
    Run(0.25f);
    EXPECT_EQ(sdk.rewardedShows, Units{AdsManager::main_reward});
    EXPECT_FALSE(Loading());
    EXPECT_EQ(rewards, 0);  // not before the reward event

    sdk.Close(AdsManager::main_reward, true);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsManagerTest, AdNeverReadyGivesUpAfterSeventeenChecks) {
    sdk.initializeAtOnce = false;  // the SDK never starts
    ads->Init();
    int shown = 0, gaveUp = 0;
    ads->ShowRewarded([this] { ++rewards; }, AdsManager::shop_weapon);
    ads->ShowInter(
        AdsManager::gameplay, [&] { ++shown; }, [&] { ++gaveUp; });
    // Each request has made its first check inside its own call, so clearing the counter here
    // leaves only the repeated ones.
    sdk.readyChecks = 0;
    // Sixteen waits of 0.25 s make 4 s: 3.95 s stops just short of the last check and the next 0.1
    // s passes it.
    Run(3.95f);
    EXPECT_TRUE(Loading());
    EXPECT_FALSE(NoAds());
    EXPECT_EQ(gaveUp, 0);
    Run(0.1f);
    EXPECT_EQ(sdk.readyChecks, 2 * 16);  // 16 after the first check of each request
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(NoAds());  // the rewarded request's notice
    EXPECT_EQ(gaveUp, 1);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(rewards, 0);
    // The SDK never started, so Init loaded nothing and the one load in each list comes from
    // giving up.
    EXPECT_EQ(sdk.rewardedLoads, Units{AdsManager::shop_weapon});  // a new load for the given-up placement
    EXPECT_EQ(sdk.interLoads, Units{AdsManager::gameplay});
    Run(5.f);
    EXPECT_EQ(sdk.readyChecks, 32);
}

// The ad was shown but closed without its reward event, so nothing is paid, yet the used ad is
// still replaced: one load from Init, one after the close.
TEST_F(AdsManagerTest, RewardedAdClosedEarlyRewardsNothing) {
    sdk.show = FakeAdsSdk::Show::CloseEarly;
    ads->Init();
    ads->ShowRewarded([this] { ++rewards; }, AdsManager::gameover_reward);
    EXPECT_EQ(sdk.rewardedShows.size(), 1u);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(Loading());
    EXPECT_EQ(sdk.LoadsOf(AdsManager::gameover_reward), 2);
}

TEST_F(AdsManagerTest, ARewardReportedTwicePaysOnce) {
    sdk.show = FakeAdsSdk::Show::Hold;
    ads->Init();
    ads->ShowRewarded([this] { ++rewards; }, AdsManager::shop_weapon_upgrade);
    ASSERT_EQ(sdk.rewardedShows, Units{AdsManager::shop_weapon_upgrade});
    sdk.Close(AdsManager::shop_weapon_upgrade, true);
    sdk.Close(AdsManager::shop_weapon_upgrade, true);  // an SDK that reports the same reward again
    EXPECT_EQ(rewards, 1);
    // Paying empties the stored reward, which is how a repeated report is told from a new one.
    EXPECT_FALSE(ads->adReward);
    EXPECT_TRUE(log.Contains("[Ads] a reward of " + AdsManager::shop_weapon_upgrade +
                             " with nothing left to pay: ignored"));
    // The next request has its own reward again.
    ads->ShowRewarded([this] { rewards += 10; }, AdsManager::shop_weapon_upgrade);
    // The ten tells the rewards apart: 1 + 10 = 11, while the first reward paid again would give
    // 2.
    sdk.Close(AdsManager::shop_weapon_upgrade, true);
    EXPECT_EQ(rewards, 11);
}

// The show checks and the load retries wait in game time: standing still at time scale 0, at half speed
// at 0.5.
TEST_F(AdsManagerTest, ShowChecksAndLoadRetriesWaitInScaledTime) {
    sdk.load = FakeAdsSdk::Load::Fail;  // nothing is ever ready; every load is retried
    ads->Init();
    ads->ShowRewarded([this] { ++rewards; }, AdsManager::shop_reward);
    int gaveUp = 0;
    ads->ShowInter(AdsManager::gameplay, nullptr, [&] { ++gaveUp; });
    engine::Time::setTimeScale(0.f);
    Run(10.f);
    EXPECT_TRUE(Loading());
    EXPECT_FALSE(NoAds());
    EXPECT_EQ(gaveUp, 0);
    // Nobody asked to show these two placements, so only a load retry can raise their counts.
    EXPECT_EQ(sdk.LoadsOf(AdsManager::main_reward), 1);
    EXPECT_EQ(sdk.LoadsOf(AdsManager::first_ad), 1);

    engine::Time::setTimeScale(0.5f);
    Run(5.9f);  // 2.95 s of game time
    EXPECT_EQ(sdk.LoadsOf(AdsManager::main_reward), 1);
    EXPECT_EQ(sdk.LoadsOf(AdsManager::first_ad), 1);
    // Adds 0.1 s of game time, 3.05 s in all, which takes the loads past their 3 s retry.
    Run(0.2f);
    EXPECT_EQ(sdk.LoadsOf(AdsManager::main_reward), 2);
    EXPECT_EQ(sdk.LoadsOf(AdsManager::first_ad), 2);
    Run(1.7f);  // 3.9 s of game time since the requests
    EXPECT_TRUE(Loading());
    EXPECT_EQ(gaveUp, 0);
    Run(0.3f);  // past the sixteen waits of 0.25 s
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(NoAds());
    EXPECT_EQ(gaveUp, 1);
    EXPECT_EQ(rewards, 0);
}

// The manager keeps one pending reward, so the second request overwrites the first one's while
// both go on checking. Whichever shows the ad, closing it pays the second.
TEST_F(AdsManagerTest, TwoRequestsInARowLeaveOnlyTheSecondReward) {
    sdk.load = FakeAdsSdk::Load::Hold;
    sdk.show = FakeAdsSdk::Show::Hold;
    ads->Init();
    int first = 0, second = 0;
    ads->ShowRewarded([&] { ++first; }, AdsManager::shop_character);
    ads->ShowRewarded([&] { ++second; }, AdsManager::shop_character);
    sdk.CompleteLoad(AdsManager::shop_character, true);
    Run(0.25f);
    ASSERT_EQ(sdk.rewardedShows.size(), 1u);  // the first routine to look shows it; the other waits on
    sdk.Close(AdsManager::shop_character, true);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AdsManagerTest, InterstitialActionRunsJustBeforeTheAdAndOnlyThen) {
    ads->Init();
    std::vector<std::string> order;
    // The action looks at the fake's list of shows to learn its place: an empty list means the ad
    // is not up yet. A single entry in the order also proves that the give-up action did not run.
    ads->ShowInter(
        AdsManager::first_ad, [&] { order.push_back(sdk.interShows.empty() ? "action" : "late"); },
        [&] { order.push_back("false"); });
    EXPECT_EQ(order, Units{"action"});
    EXPECT_EQ(sdk.interShows, Units{AdsManager::first_ad});
    EXPECT_EQ(sdk.LoadsOf(AdsManager::first_ad), 2);  // replaced once hidden
}

TEST_F(AdsManagerTest, FailedLoadsAreAskedAgainEveryThreeSeconds) {
    sdk.load = FakeAdsSdk::Load::Fail;
    ads->Init();
    EXPECT_EQ(sdk.LoadsOf(AdsManager::main_reward), 1);
    Run(2.9f);
    EXPECT_EQ(sdk.LoadsOf(AdsManager::main_reward), 1);
    EXPECT_EQ(sdk.LoadsOf(AdsManager::gameplay), 1);
    Run(0.2f);
    EXPECT_EQ(sdk.LoadsOf(AdsManager::main_reward), 2);
    EXPECT_EQ(sdk.LoadsOf(AdsManager::gameplay), 2);
    Run(3.f);
    EXPECT_EQ(sdk.LoadsOf(AdsManager::main_reward), 3);
    sdk.load = FakeAdsSdk::Load::Ready;
    // Loads were asked at 0, 3 and 6 s. The retry at about 9 s succeeds, and the run goes on past
    // 12 s, where a further retry would make five.
    Run(6.f);
    EXPECT_EQ(sdk.LoadsOf(AdsManager::main_reward), 4);  // once one loads, no more retries
}

TEST_F(AdsManagerTest, AdThatFailsToShowIsReplacedAndRewardsNothing) {
    sdk.show = FakeAdsSdk::Show::Fail;
    ads->Init();
    ads->ShowRewarded([this] { ++rewards; }, AdsManager::shop_reward);
    // Both actions are null, and the request must still reach the SDK and replace the failed ad.
    ads->ShowInter(AdsManager::gameplay, nullptr, nullptr);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(sdk.LoadsOf(AdsManager::shop_reward), 2);
    EXPECT_EQ(sdk.LoadsOf(AdsManager::gameplay), 2);
    EXPECT_TRUE(log.Contains(
        "HandleRewardedAdFailedToShow event received with message: " + AdsManager::shop_reward + "-5001"));
    EXPECT_TRUE(log.Contains(
        "HandleInterstitialAdFailedToShow event received with message: " + AdsManager::gameplay + "-5001"));
    EXPECT_FALSE(Loading());
}

TEST_F(AdsManagerTest, ASecondManagerDoesNotReplaceTheLiveOne) {
    auto* other = engine::GameObject::Create("Other")->AddComponent<AdsManager>();
    EXPECT_EQ(AdsManager::Instance(), ads);
    EXPECT_EQ(AdsManager::CreateKept(), ads);
    engine::Destroy(&ads->gameObject());
    engine->Tick(0.02f);
    // The second manager does not move up when the live one goes: the place stays empty until a
    // new component takes it.
    EXPECT_EQ(AdsManager::Instance(), nullptr);
    auto* third = engine::GameObject::Create("Third")->AddComponent<AdsManager>();
    EXPECT_EQ(AdsManager::Instance(), third);
    EXPECT_NE(other, third);
}

TEST_F(AdsManagerTest, ShowWithoutScreensStillWorks) {
    // Loading() and NoAds() dereference these pointers, so this test can check only the reward.
    ui->loadingPopUp = nullptr;
    ui->noAdsPopUp = nullptr;
    ads->Init();
    ads->ShowRewarded([this] { ++rewards; }, AdsManager::main_reward);
    EXPECT_EQ(rewards, 1);
}

}  // namespace
