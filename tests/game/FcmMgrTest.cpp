/*
 * Checks how the analytics manager takes over a dependency check that finishes on a worker thread.
 * Setting holdCheck before Init keeps the check open, Release lets it go and Join waits for its
 * end, so each test fixes the order of worker and frames.
 */
#include <thread>

#include "DataFixture.h"

namespace {

using Status = AnalyticsSdk::DependencyStatus;

class FcmMgrTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        fcm = FcmMgr::Instance();
    }
    FcmMgr* fcm = nullptr;
};

TEST_F(FcmMgrTest, DependencyStatusComesFromTheWorkerThread) {
    analytics.holdCheck = true;
    fcm->Init();
    engine->Tick(0.02f);
    EXPECT_EQ(fcm->dependencyStatus(), Status::UnavailableOther);  // until the check has finished
    EXPECT_FALSE(fcm->IsAvailableFCM());
    EXPECT_FALSE(analytics.collectionEnabled);

    analytics.Release();
    analytics.Join();
    // Proves that the completion really ran off the test's thread; otherwise the test would say
    // nothing about handing the status over.
    EXPECT_NE(analytics.completionThread(), std::this_thread::get_id());
    engine->Tick(0.02f);  // the frame loop reads what the worker wrote
    EXPECT_EQ(fcm->dependencyStatus(), Status::Available);
    EXPECT_TRUE(fcm->IsAvailableFCM());
    EXPECT_TRUE(analytics.collectionEnabled);
    EXPECT_TRUE(
        log.Contains("---------------------------------Success resolve : Available"
                     "-------------------------------------------------------"));
}

TEST_F(FcmMgrTest, FailedCheckStillSwitchesCollectionOnAndNamesTheStatus) {
    analytics.checkResult = Status::UnavailableUpdateRequired;
    fcm->Init();
    analytics.Join();
    // A failed check changes the status and the log line, but collection is switched on just as
    // after a successful one.
    EXPECT_TRUE(analytics.collectionEnabled);
    EXPECT_EQ(fcm->dependencyStatus(), Status::UnavailableUpdateRequired);
    EXPECT_TRUE(log.Contains("Could not resolve all analytics dependencies: UnavailableUpdateRequired"));
    EXPECT_FALSE(log.Contains("Success resolve"));
}

TEST_F(FcmMgrTest, SpendingIsSentWhateverTheCheckSays) {
    analytics.holdCheck = true;
    fcm->Init();
    // The check is still held here, so the event goes out without waiting for a status.
    fcm->SpendVirtualCurrency("Name_1001_Upgrade_2", "ads", 3);
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "spend_virtual_currency");
    EXPECT_EQ(analytics.events[0].parameters,
              (std::vector<AnalyticsSdk::Parameter>{{"item_name", std::string("Name_1001_Upgrade_2")},
                                                    {"virtual_currency_name", std::string("ads")},
                                                    {"value", std::int64_t{3}}}));
    // Lets the worker end; it would otherwise stay held after the last expectation.
    analytics.Release();
}

TEST_F(FcmMgrTest, CheckFinishingAfterTheManagerIsGoneIsHarmless) {
    analytics.holdCheck = true;
    fcm->Init();
    // The tick after this lets the destruction take place before the worker is released.
    engine::Destroy(&fcm->gameObject());
    engine->Tick(0.02f);
    analytics.Release();
    analytics.Join();
    // The completion does its work without the manager object, so it must not reach back into it.
    EXPECT_TRUE(analytics.collectionEnabled);
}

}  // namespace
