// The social bridge: the Facebook SDK's initialisation and app activations.
#include "JniFixture.h"
#include "game/services/android/AndroidSocialSdk.h"

namespace jnitest {
namespace {

using AndroidSocialSdkTest = JniTest;

TEST_F(AndroidSocialSdkTest, InitialisationAnswersOnTheFrameLoopThenActivationsGoThrough) {
    AndroidSocialSdk sdk;
    ASSERT_TRUE(sdk.ok());
    EXPECT_FALSE(sdk.IsInitialized());
    int done = 0;
    sdk.Init([&] {
        ++done;
        sdk.ActivateApp();  // as the game does on completion
    });
    EXPECT_TRUE(AwaitJava());
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(done, 0);
    Deliver();
    EXPECT_EQ(done, 1);
    sdk.ActivateApp();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"FacebookSdk.sdkInitialize",
                                                 "AppEventsLogger.activateApp with the application",
                                                 "AppEventsLogger.activateApp with the application"}));
}

TEST_F(AndroidSocialSdkTest, AnActivationTheSdkRefusesIsOnlyLogged) {
    AndroidSocialSdk sdk;
    sdk.ActivateApp();  // before the SDK is up: the SDK throws
    EXPECT_TRUE(log.Contains("[jni] AppEventsLogger.activateApp: java.lang.IllegalStateException"));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(AndroidSocialSdkTest, AnInitialisationThatNeverEndsOrOutlivesItsBridgeCallsNobody) {
    int done = 0;
    {
        AndroidSocialSdk sdk;
        Script("social.init", "never");
        sdk.Init([&] { ++done; });
        Script("social.init", nullptr);
        sdk.Init([&] { ++done; });
        ASSERT_TRUE(AwaitJava());  // the second one's answer is queued when the bridge goes
    }
    Deliver();
    EXPECT_EQ(done, 0);
}

}  // namespace
}  // namespace jnitest
