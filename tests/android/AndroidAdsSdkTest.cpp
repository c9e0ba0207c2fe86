// The ad-mediation bridge: AppLovin MAX's calls and events, answered on the frame loop's thread.
#include <memory>

#include "JniFixture.h"
#include "game/services/android/AndroidAdsSdk.h"

namespace jnitest {
namespace {

// Every handler of both kinds, writing what it was told as one line.
struct Events {
    // Lines stay in order of arrival and the tests compare the whole list, so a missing, doubled
    // or reordered event fails as surely as a wrong one.
    std::vector<std::string> seen;
    // Every lambda holds this object's address, so it must neither move nor go away while a bridge
    // can still call the handlers.
    AdsSdk::RewardedHandlers Rewarded() {
        AdsSdk::RewardedHandlers h;
        h.onLoaded = [this](const std::string& u) { seen.push_back("loaded " + u); };
        h.onLoadFailed = [this](const std::string& u, int c) {
            seen.push_back("load failed " + u + " " + std::to_string(c));
        };
        h.onDisplayed = [this](const std::string& u) { seen.push_back("displayed " + u); };
        h.onClicked = [this](const std::string& u) { seen.push_back("clicked " + u); };
        h.onDisplayFailed = [this](const std::string& u, int c) {
            seen.push_back("display failed " + u + " " + std::to_string(c));
        };
        h.onHidden = [this](const std::string& u) { seen.push_back("hidden " + u); };
        h.onReceivedReward = [this](const std::string& u, const AdsSdk::Reward& r) {
            seen.push_back("reward " + u + " " + r.label + " " + std::to_string(r.amount));
        };
        return h;
    }
    // Reuses the rewarded lambdas by position, so this order must match the fields of
    // InterstitialHandlers. Both kinds write the same lines; only the unit id ("r1", "i1") tells
    // them apart in a test.
    AdsSdk::InterstitialHandlers Interstitial() {
        AdsSdk::RewardedHandlers r = Rewarded();
        return {r.onLoaded, r.onLoadFailed, r.onDisplayed, r.onClicked, r.onDisplayFailed, r.onHidden};
    }
};

class AndroidAdsSdkTest : public JniTest {
protected:
    // The handlers are set before any test asks for an ad, so no answer can come before there is
    // someone to hear it. If the bridge is not ok, the fatal assertion ends the set-up and the
    // test body does not run.
    void SetUp() override {
        JniTest::SetUp();
        sdk = std::make_unique<AndroidAdsSdk>();
        ASSERT_TRUE(sdk->ok());
        sdk->SetRewardedHandlers(events.Rewarded());
        sdk->SetInterstitialHandlers(events.Interstitial());
    }
    // Declared before sdk, hence destroyed after it: the handlers the bridge holds point in here.
    Events events;
    std::unique_ptr<AndroidAdsSdk> sdk;
};

TEST_F(AndroidAdsSdkTest, StartUpGivesTheKeyAndMediationAndAnswersOnTheFrameLoop) {
    int initialized = 0;
    sdk->SetSdkInitializedHandler([&] { ++initialized; });
    sdk->SetSdkKey("KEY-86");
    sdk->InitializeSdk();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"AppLovinSdk.initialize key=KEY-86 provider=max"}));
    // Waiting for the Java side first makes the next check meaningful: the answer exists by then,
    // and only the drain is still to come.
    EXPECT_TRUE(AwaitJava());
    EXPECT_EQ(initialized, 0);  // the SDK answered on its thread; the game hears of it at the drain
    Deliver();
    EXPECT_EQ(initialized, 1);
}

TEST_F(AndroidAdsSdkTest, ARewardedAdLoadsShowsRewardsAndCloses) {
    // The label and amount scripted here come back through the reward handler as the line "reward
    // aaaa0000bbbb1111 gems 3".
    Script("ads.reward.label", "gems");
    Script("ads.reward.amount", "3");
    sdk->LoadRewardedAd("aaaa0000bbbb1111");
    EXPECT_TRUE(events.seen.empty());
    Deliver();
    EXPECT_EQ(events.seen, (std::vector<std::string>{"loaded aaaa0000bbbb1111"}));
    EXPECT_TRUE(sdk->IsRewardedAdReady("aaaa0000bbbb1111"));
    EXPECT_FALSE(sdk->IsRewardedAdReady("cccc2222dddd3333"));  // never asked for
    sdk->ShowRewardedAd("aaaa0000bbbb1111");
    Deliver();
    EXPECT_EQ(events.seen,
              (std::vector<std::string>{"loaded aaaa0000bbbb1111", "displayed aaaa0000bbbb1111",
                                        "reward aaaa0000bbbb1111 gems 3", "hidden aaaa0000bbbb1111"}));
    // Showing uses the ad up: the unit needs a new load before it is ready again.
    EXPECT_FALSE(sdk->IsRewardedAdReady("aaaa0000bbbb1111"));
    // Just the load and the show are on record; the readiness questions leave no entry.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"rewarded.loadAd aaaa0000bbbb1111",
                                                 "rewarded.showAd aaaa0000bbbb1111"}));
}

TEST_F(AndroidAdsSdkTest, EachKindReportsItsFailuresWithTheSdksCodes) {
    // One script covers both kinds: the number after "fail:" must reach each kind's own handler
    // unchanged, here 204 for r1 and for i1.
    Script("ads.load", "fail:204");
    sdk->LoadRewardedAd("r1");
    sdk->LoadInterstitial("i1");
    Deliver();
    EXPECT_EQ(events.seen, (std::vector<std::string>{"load failed r1 204", "load failed i1 204"}));
    events.seen.clear();
    // A null script brings back the normal answer, so this load succeeds and the failure that
    // follows can only come from the show.
    Script("ads.load", nullptr);
    Script("ads.show", "fail:-23");
    sdk->LoadInterstitial("i1");
    Deliver();
    EXPECT_TRUE(sdk->IsInterstitialReady("i1"));
    sdk->ShowInterstitial("i1");
    Deliver();
    EXPECT_EQ(events.seen, (std::vector<std::string>{"loaded i1", "display failed i1 -23"}));
}

TEST_F(AndroidAdsSdkTest, ACallThatThrowsIsAnsweredAsTheSdksFailureAtTheNextDrain) {
    Script("ads.load", "throw");
    sdk->LoadRewardedAd("r1");
    EXPECT_TRUE(events.seen.empty());  // never inside the call that asked
    Deliver();
    // A call that threw has no code of the SDK's to pass on, so it is reported as -1, through the
    // same handler as any other failure.
    EXPECT_EQ(events.seen, (std::vector<std::string>{"load failed r1 -1"}));
    EXPECT_TRUE(log.Contains("[jni] MaxRewardedAd.loadAd: java.lang.IllegalStateException"));
    events.seen.clear();
    Script("ads.load", nullptr);
    Script("ads.show", "throw");
    sdk->LoadInterstitial("i1");
    Deliver();
    sdk->ShowInterstitial("i1");
    // No load was asked for this unit, yet its show still gets exactly one answer, so a game
    // waiting for the ad to end is not left hanging.
    sdk->ShowRewardedAd("never-loaded");
    Deliver();
    EXPECT_EQ(events.seen, (std::vector<std::string>{"loaded i1", "display failed i1 -1",
                                                     "display failed never-loaded -1"}));
}

TEST_F(AndroidAdsSdkTest, AnAnswerThatNeverComesLeavesNothingWaiting) {
    Script("ads.load", "never");
    Script("ads.initialize", "never");
    int initialized = 0;
    sdk->SetSdkInitializedHandler([&] { ++initialized; });
    sdk->InitializeSdk();
    sdk->LoadRewardedAd("r1");
    // The drain has to return although two requests are open; neither handler may be called with a
    // made-up answer.
    Deliver();
    EXPECT_EQ(initialized, 0);
    EXPECT_TRUE(events.seen.empty());
    EXPECT_FALSE(sdk->IsRewardedAdReady("r1"));
}

TEST_F(AndroidAdsSdkTest, EventsForABridgeThatIsGoneReachNobody) {
    sdk->LoadRewardedAd("r1");
    // Without this wait the answer might arrive only after the reset, and the case of an answer
    // already queued would go untested.
    ASSERT_TRUE(AwaitJava());  // the SDK's answer is queued...
    sdk.reset();               // ...and its bridge goes before the frame loop takes it
    Deliver();
    EXPECT_TRUE(events.seen.empty());
    // A new bridge gets the same unit's ad object with its own listener.
    sdk = std::make_unique<AndroidAdsSdk>();
    // Handlers belong to one bridge, so the new one needs its own. A single "loaded r1" at the end
    // shows that the old bridge's answer is not replayed to it.
    sdk->SetRewardedHandlers(events.Rewarded());
    sdk->LoadRewardedAd("r1");
    Deliver();
    EXPECT_EQ(events.seen, (std::vector<std::string>{"loaded r1"}));
}

TEST_F(AndroidAdsSdkTest, ManyRequestsLeaveNoLocalReferenceBehind) {
    for (int i = 0; i < 100; ++i) {
        // The units repeat (ten rewarded, three interstitial), so the rounds cover both the first
        // request for a unit and later ones for the same unit.
        sdk->LoadRewardedAd("r" + std::to_string(i % 10));
        sdk->IsRewardedAdReady("r" + std::to_string(i % 10));
        sdk->LoadInterstitial("i" + std::to_string(i % 3));
    }
    Deliver();
    // 100 rewarded loads and 100 interstitial loads give one event each, even for units asked for
    // again before the drain; the readiness questions add none.
    EXPECT_EQ(events.seen.size(), 200u);
}

}  // namespace
}  // namespace jnitest
