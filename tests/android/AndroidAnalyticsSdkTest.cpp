// The analytics bridge: Google Play services' check, Firebase's collection switch and events.
#include <memory>
#include <thread>

#include "JniFixture.h"
#include "game/services/android/AndroidAnalyticsSdk.h"

using Dep = AnalyticsSdk::DependencyStatus;

namespace jnitest {
namespace {

class AndroidAnalyticsSdkTest : public JniTest {
protected:
    void SetUp() override {
        JniTest::SetUp();
        sdk = std::make_unique<AndroidAnalyticsSdk>();
        ASSERT_TRUE(sdk->ok());
    }
    // Runs one check and returns its answer, or nullopt if none came. The expectation in the
    // middle holds the bridge to answering later, never inside the call.
    std::optional<Dep> Check() {
        std::optional<Dep> got;
        sdk->CheckAndFixDependenciesAsync([&](Dep d) { got = d; });
        EXPECT_EQ(got, std::nullopt);
        Settle();
        return got;
    }
    std::unique_ptr<AndroidAnalyticsSdk> sdk;
};

TEST_F(AndroidAnalyticsSdkTest, TheCheckAnswersGooglePlayServicesAvailability) {
    // Availability codes as the Java side gives them, with the status each must become. 42 has no
    // status of its own and falls to UnavailableOther.
    const std::pair<const char*, Dep> cases[] = {
        {"0", Dep::Available},
        {"1", Dep::UnavailableMissing},
        {"2", Dep::UnavailableUpdateRequired},
        {"3", Dep::UnavailableDisabled},
        {"9", Dep::UnavailableInvalid},
        {"18", Dep::UnavailableUpdating},
        {"19", Dep::UnavailablePermission},
        {"42", Dep::UnavailableOther},
    };
    for (const auto& [code, expected] : cases) {
        Script("analytics.available", code);
        EXPECT_EQ(Check(), expected) << code;
    }
    // The count covers code 0 too: the fix is attempted even when the services are available.
    // Asking for the availability leaves no entry, or there would be more than eight.
    EXPECT_EQ(Calls().size(), 8u);  // one fix attempt each
}

TEST_F(AndroidAnalyticsSdkTest, AFixThatFailsOrThrowsStillAnswers) {
    // The fix's own result does not decide the answer. It fails with 8 here, yet the check reports
    // what availability says afterwards: 2, an update required.
    Script("analytics.fix", "fail:8");
    Script("analytics.available", "2");
    EXPECT_EQ(Check(), Dep::UnavailableUpdateRequired);
    Script("analytics.fix", "throw");
    EXPECT_EQ(Check(), Dep::UnavailableUpdateRequired);
    Script("analytics.fix", "never");
    EXPECT_EQ(Check(), std::nullopt);  // waits, as the SDK does, without holding anything up
}

TEST_F(AndroidAnalyticsSdkTest, EventsCarryTheirParametersInABundle) {
    // Sent with the interface's constants but expected as literal names below, which pins the
    // constants' text. The bundle prints its keys in alphabetical order, so value comes before
    // virtual_currency_name although it was added last.
    sdk->LogEvent(AnalyticsSdk::kEventSpendVirtualCurrency,
                  {{AnalyticsSdk::kParameterItemName, std::string("Name_Char_2_Upgrade_3")},
                   {AnalyticsSdk::kParameterVirtualCurrencyName, std::string("gold")},
                   {AnalyticsSdk::kParameterValue, std::int64_t{1500}}});
    // Covers text outside ASCII and a negative number, which must both cross into Java unchanged;
    // the L shows that the integer arrives as a Java long.
    sdk->LogEvent("spend_virtual_currency",
                  {{"item_name", std::string("골드 팩")}, {"value", std::int64_t{-1}}});
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{
                  "logEvent spend_virtual_currency {item_name=\"Name_Char_2_Upgrade_3\", value=1500L, "
                  "virtual_currency_name=\"gold\"}",
                  "logEvent spend_virtual_currency {item_name=\"골드 팩\", value=-1L}"}));
    // A throwing call ends in the log: LogEvent returns normally and the game goes on. The empty
    // list also covers an event without parameters.
    Script("analytics.logEvent", "throw");
    sdk->LogEvent("spend_virtual_currency", {});
    EXPECT_TRUE(log.Contains("[jni] FirebaseAnalytics.logEvent"));
}

TEST_F(AndroidAnalyticsSdkTest, CollectionCanBeSwitchedFromAnotherThread) {
    sdk->SetAnalyticsCollectionEnabled(false);
    // A new native thread has no JNI environment until it is attached to the Java VM, so the
    // bridge cannot rely on the main thread's. Joining before the record is read fixes the order
    // of the two entries.
    std::thread worker([&] { sdk->SetAnalyticsCollectionEnabled(true); });
    worker.join();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"setAnalyticsCollectionEnabled false on main",
                                                 "setAnalyticsCollectionEnabled true on another thread"}));
}

TEST_F(AndroidAnalyticsSdkTest, ManyEventsLeaveNoLocalReferenceBehind) {
    std::vector<AnalyticsSdk::Parameter> many;
    // 40 parameters in each of 100 events make 4000 in all, so even one reference left per
    // parameter would pile up quickly.
    for (int i = 0; i < 40; ++i) many.push_back({"p" + std::to_string(i), std::string("v")});
    for (int i = 0; i < 100; ++i) sdk->LogEvent("spend_virtual_currency", many);
    EXPECT_EQ(Calls().size(), 100u);
}

}  // namespace
}  // namespace jnitest
