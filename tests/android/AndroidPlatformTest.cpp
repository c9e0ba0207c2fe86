// The phone's platform calls: the share chooser, vibration, the package id and the network.
#include "JniFixture.h"
#include "engine/platform/android/AndroidPlatform.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace jnitest {
namespace {

class AndroidPlatformTest : public JniTest {
protected:
    engine::HeadlessPlatform inner;
};

engine::ShareRequest StoreLink() {
    engine::ShareRequest r;
    r.subject = "Skorbit!!";
    r.title = "Skorbit!!";
    r.text = "https://play.google.com/store/apps/details?id=com.skorbit.game";
    r.chooserTitle = "Share Via";
    r.mimeType = "text/*";
    return r;
}

TEST_F(AndroidPlatformTest, ShareStartsAChooserOverASendIntentWithEveryExtraInOrder) {
    engine::AndroidPlatform platform(inner);
    EXPECT_EQ(platform.Share(StoreLink()), engine::ShareOutcome::ChooserOpened);
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0],
              "startActivity Intent{android.intent.action.CHOOSER TITLE=Share Via "
              "target=Intent{android.intent.action.SEND type=text/* SUBJECT=Skorbit!! TITLE=Skorbit!! "
              "TEXT=https://play.google.com/store/apps/details?id=com.skorbit.game}}");
}

TEST_F(AndroidPlatformTest, AShareThatThrowsIsUnavailableAndLogged) {
    engine::AndroidPlatform platform(inner);
    Script("startActivity", "throw");
    EXPECT_EQ(platform.Share(StoreLink()), engine::ShareOutcome::Unavailable);
    EXPECT_TRUE(log.Contains("[jni] Activity.startActivity: java.lang.IllegalStateException"));
    // The next share goes through: nothing was left pending.
    Script("startActivity", nullptr);
    EXPECT_EQ(platform.Share(StoreLink()), engine::ShareOutcome::ChooserOpened);
}

TEST_F(AndroidPlatformTest, VibrationIsAOneShotAtTheDefaultStrength) {
    engine::AndroidPlatform platform(inner);
    platform.Vibrate(100);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"vibrate OneShot{100 ms, amplitude -1}"}));
    for (const char* device : {"none", "absent"}) {  // no vibrator service; a vibrator without a motor
        Script("vibrator", device);
        platform.Vibrate(100);
        EXPECT_TRUE(Calls().empty()) << device;
    }
    Script("vibrator", nullptr);
    platform.Vibrate(0);  // the system refuses an empty vibration: it is never asked for
    Script("vibrate", "throw");
    platform.Vibrate(50);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(log.Contains("[jni] Vibrator.vibrate"));
}

TEST_F(AndroidPlatformTest, ThePackageIdIsTheRunningAppsAndAskedOnce) {
    Script("packageName", "com.skorbit.game.beta");
    engine::AndroidPlatform platform(inner);
    EXPECT_EQ(platform.packageId(), "com.skorbit.game.beta");
    EXPECT_EQ(platform.packageId(), "com.skorbit.game.beta");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"getPackageName"}));
}

TEST_F(AndroidPlatformTest, ReachabilityFollowsTheActiveNetwork) {
    engine::AndroidPlatform platform(inner);
    using R = engine::NetworkReachability;
    const std::pair<const char*, R> cases[] = {
        {"wifi", R::ReachableViaLocalAreaNetwork},
        {"cellular", R::ReachableViaCarrierDataNetwork},
        {"none", R::NotReachable},
        {"nocaps", R::NotReachable},
    };
    for (const auto& [network, expected] : cases) {
        Script("network", network);
        EXPECT_EQ(platform.internetReachability(), expected) << network;
    }
}

TEST_F(AndroidPlatformTest, ManyCallsLeaveNoLocalReferenceBehind) {
    // The test's thread has no Java frame: a reference left behind by any call would pile up, and
    // -Xcheck:jni reports the pile (checked when the test ends).
    engine::AndroidPlatform platform(inner);
    for (int i = 0; i < 200; ++i) {
        platform.Share(StoreLink());
        platform.Vibrate(10);
        platform.internetReachability();
    }
    EXPECT_EQ(Calls().size(), 400u);
}

}  // namespace
}  // namespace jnitest
