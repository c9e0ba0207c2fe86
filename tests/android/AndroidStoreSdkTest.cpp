// The store bridge: Play Billing's connection, products, purchase flow, consume, acknowledge and owned
// purchases, answered on the frame loop's thread.
#include <memory>

#include "JniFixture.h"
#include "engine/platform/android/JavaError.h"
#include "game/services/android/AndroidStoreSdk.h"

using Code = StoreSdk::Code;

namespace jnitest {
namespace {

// updates and disconnects are filled by callbacks that arrive through the frame loop's queue, so a
// test reads them after Settle(). JniTest::SetUp runs before the bridge is made, because it sets
// env and starts collecting the VM's output.
class AndroidStoreSdkTest : public JniTest {
protected:
    void SetUp() override {
        JniTest::SetUp();
        sdk = std::make_unique<AndroidStoreSdk>();
        ASSERT_TRUE(sdk->ok());
        sdk->SetPurchasesUpdatedHandler(
            [this](const StoreSdk::Result& r, const std::vector<StoreSdk::Purchase>& p) {
                updates.push_back({r, p});
            });
    }
    // Returns an empty optional when no answer came, which is why callers assert on it before
    // reading the code.
    std::optional<StoreSdk::Result> Connect() {
        std::optional<StoreSdk::Result> got;
        // The result callback writes to a local, so Settle() has to deliver it before this
        // function returns. The disconnect callback may run much later and therefore captures just
        // the fixture.
        sdk->StartConnection([&](const StoreSdk::Result& r) { got = r; }, [this] { ++disconnects; });
        // The answer must not come from inside StartConnection itself. The failure tests connect
        // through here too, so a refusal or a Java exception is held to the same rule.
        EXPECT_EQ(got, std::nullopt);
        Settle();
        return got;
    }
    // Besides listing products, this prepares a purchase: LaunchBillingFlow refuses an id that the
    // last query did not return. Tests that buy something call it first.
    std::vector<StoreSdk::Product> Products(const std::vector<std::string>& ids) {
        std::vector<StoreSdk::Product> got;
        sdk->QueryProductDetails(ids,
                                 [&](const StoreSdk::Result& r, const std::vector<StoreSdk::Product>& p) {
                                     EXPECT_TRUE(r.ok()) << r.message;
                                     got = p;
                                 });
        Settle();
        return got;
    }
    // The purchase the last update carried.
    StoreSdk::Purchase Bought() {
        EXPECT_FALSE(updates.empty());
        EXPECT_EQ(updates.back().second.size(), 1u);
        return updates.empty() || updates.back().second.empty() ? StoreSdk::Purchase{}
                                                                : updates.back().second[0];
    }
    std::unique_ptr<AndroidStoreSdk> sdk;
    std::vector<std::pair<StoreSdk::Result, std::vector<StoreSdk::Purchase>>> updates;
    int disconnects = 0;
};

TEST_F(AndroidStoreSdkTest, ConnectsAndListsTheProductsItSells) {
    auto connected = Connect();
    ASSERT_TRUE(connected);
    EXPECT_TRUE(connected->ok());
    EXPECT_TRUE(sdk->IsReady());
    const auto products = Products({"gem_pack_1", "unknown_pack", "no_ads"});
    // Three ids were asked and two come back: the unknown one is left out without failing the
    // query, and the rest keep the order asked, so no_ads moves up to index 1.
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].id, "gem_pack_1");
    EXPECT_EQ(products[0].title, "100 Gems");
    EXPECT_EQ(products[0].formattedPrice, "₩1,200");
    // Micros are millionths of the currency unit: 1,200 won is 1,200 x 1,000,000 = 1,200,000,000.
    EXPECT_EQ(products[0].priceMicros, 1'200'000'000);
    EXPECT_EQ(products[0].currencyCode, "KRW");
    EXPECT_EQ(products[1].id, "no_ads");
    // The whole list is compared, so this also proves that one query carried the three ids.
    // Calls() empties the record as it reads it, which lets the check after the empty query see
    // just what that query added.
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "startConnection",
                           "queryProductDetails gem_pack_1:inapp,unknown_pack:inapp,no_ads:inapp"}));
    EXPECT_TRUE(Products({}).empty());  // nothing asked, nothing sold: Play is not troubled
    EXPECT_TRUE(Calls().empty());
}

TEST_F(AndroidStoreSdkTest, APurchaseIsAnsweredThroughTheUpdatesThenConsumed) {
    Connect();
    Products({"gem_pack_1"});
    // The returned result tells whether the flow started, not how it ended. The purchase itself
    // arrives through the updates handler.
    EXPECT_TRUE(sdk->LaunchBillingFlow("gem_pack_1").ok());
    EXPECT_TRUE(updates.empty());  // the flow's answer comes later
    Settle();
    ASSERT_EQ(updates.size(), 1u);
    const StoreSdk::Purchase p = Bought();
    EXPECT_EQ(p.productId, "gem_pack_1");
    EXPECT_EQ(p.token, "token-1");
    EXPECT_EQ(p.orderId, "GPA.token-1");
    EXPECT_EQ(p.state, StoreSdk::PurchaseState::Purchased);
    EXPECT_FALSE(p.acknowledged);
    EXPECT_EQ(p.purchaseTimeMillis, 1'767'225'600'000);

    std::vector<std::string> consumed;
    // Both consumes are outstanding at once and one Settle() answers them. The tokens pushed below
    // show that each callback got its own answer, in the order asked, and that a refusal still
    // names the token it refused.
    sdk->Consume(p.token, [&](const StoreSdk::Result& r, const std::string& token) {
        if (r.ok()) consumed.push_back(token);
    });
    sdk->Consume("token-404", [&](const StoreSdk::Result& r, const std::string& token) {
        EXPECT_EQ(r.code, Code::ItemNotOwned);
        consumed.push_back("refused " + token);
    });
    Settle();
    EXPECT_EQ(consumed, (std::vector<std::string>{"token-1", "refused token-404"}));
}

TEST_F(AndroidStoreSdkTest, EveryWayAFlowEndsReachesTheUpdates) {
    Connect();
    Products({"no_ads"});
    const std::pair<const char*, StoreSdk::Outcome> cases[] = {
        {"cancel", StoreSdk::Outcome::Cancelled},
        {"owned", StoreSdk::Outcome::AlreadyOwned},
        {"pending", StoreSdk::Outcome::Pending},
        {"buy", StoreSdk::Outcome::Purchased},
    };
    for (const auto& [how, outcome] : cases) {
        // Setting the key again replaces the previous round's ending.
        Script("store.flow", how);
        // The launch reports ok even for the flows that end cancelled or already owned, since the
        // ending is known only from the update.
        ASSERT_TRUE(sdk->LaunchBillingFlow("no_ads").ok());
        Settle();
        ASSERT_FALSE(updates.empty());
        // updates is not cleared between rounds, so back() is the newest answer. The four expected
        // outcomes differ, so a round that brought no update would be compared with the previous
        // outcome and fail.
        EXPECT_EQ(StoreSdk::OutcomeOf(updates.back().first, updates.back().second), outcome) << how;
    }
    // The pending one is paid later, unasked, through the same updates.
    updates.clear();
    // The updates were emptied first because the last one, from "buy", was already in the
    // Purchased state and would have satisfied the check below by itself.
    jclass billing = env->FindClass("skorbit/standin/StandInBilling");
    env->CallStaticVoidMethod(billing, env->GetStaticMethodID(billing, "completePending", "()V"));
    ASSERT_FALSE(engine::jni::Failed(env, "completePending"));
    env->DeleteLocalRef(billing);
    Settle();
    EXPECT_EQ(Bought().state, StoreSdk::PurchaseState::Purchased);
    EXPECT_EQ(Bought().orderId, "GPA.token-1");
}

TEST_F(AndroidStoreSdkTest, OwnedPurchasesAndAcknowledgements) {
    Connect();
    Products({"no_ads", "gem_pack_1"});
    sdk->LaunchBillingFlow("no_ads");
    Settle();
    std::optional<StoreSdk::Result> acknowledged;
    // The token identifies the purchase to acknowledge, and it is known only once the flow's
    // update has been delivered by the Settle() above.
    sdk->Acknowledge(Bought().token, [&](const StoreSdk::Result& r) { acknowledged = r; });
    Settle();
    ASSERT_TRUE(acknowledged);
    EXPECT_TRUE(acknowledged->ok());
    std::vector<StoreSdk::Purchase> owned;
    sdk->QueryPurchases([&](const StoreSdk::Result& r, const std::vector<StoreSdk::Purchase>& p) {
        EXPECT_TRUE(r.ok());
        owned = p;
    });
    Settle();
    // Two products were queried but one was bought, so one is owned. Acknowledging marks the
    // purchase and leaves it in the list.
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(owned[0].productId, "no_ads");
    EXPECT_TRUE(owned[0].acknowledged);
}

TEST_F(AndroidStoreSdkTest, FailuresAreAnswersNeverThrowsOrSilence) {
    Script("store.connect", "fail:3");
    auto connected = Connect();
    ASSERT_TRUE(connected);
    EXPECT_EQ(connected->code, Code::BillingUnavailable);
    EXPECT_FALSE(sdk->IsReady());
    Script("store.connect", "throw");
    // The same bridge is connected again after a failure. This time Java throws, and the
    // exception's class name has to survive into the result's message.
    connected = Connect();
    ASSERT_TRUE(connected);
    EXPECT_EQ(connected->code, Code::Error);
    EXPECT_NE(connected->message.find("IllegalStateException"), std::string::npos);

    // Removing the key lets the connection succeed, so the failures that follow belong to the
    // later calls and not to the connection.
    Script("store.connect", nullptr);
    Connect();
    // A product not among the last query's is the caller's mistake; a launch that throws is an error.
    EXPECT_EQ(sdk->LaunchBillingFlow("gem_pack_1").code, Code::DeveloperError);
    Products({"gem_pack_1"});
    Script("store.flow", "throw");
    // The id is now among the queried products, so the same launch gets past that check, reaches
    // Java and turns the exception into Error.
    EXPECT_EQ(sdk->LaunchBillingFlow("gem_pack_1").code, Code::Error);
    Script("store.purchases", "fail:6");
    std::optional<Code> queried;
    sdk->QueryPurchases(
        [&](const StoreSdk::Result& r, const std::vector<StoreSdk::Purchase>&) { queried = r.code; });
    Settle();
    // An empty optional does not equal a code, so this fails on a missing answer as well as on a
    // wrong one.
    EXPECT_EQ(queried, Code::Error);
}

TEST_F(AndroidStoreSdkTest, ALostConnectionIsReportedEachTime) {
    Connect();
    jclass billing = env->FindClass("skorbit/standin/StandInBilling");
    jmethodID disconnect = env->GetStaticMethodID(billing, "disconnect", "()V");
    // StartConnection ran once, so the second round proves that the disconnect callback is kept
    // after it has been used. Settling inside the loop delivers each loss separately.
    for (int i = 0; i < 2; ++i) {
        env->CallStaticVoidMethod(billing, disconnect);
        ASSERT_FALSE(engine::jni::Failed(env, "disconnect"));
        Settle();
    }
    env->DeleteLocalRef(billing);
    EXPECT_EQ(disconnects, 2);
    EXPECT_FALSE(sdk->IsReady());
}

TEST_F(AndroidStoreSdkTest, AnswersForABridgeThatIsGoneReachNobody) {
    Connect();
    Products({"gem_pack_1"});
    sdk->LaunchBillingFlow("gem_pack_1");
    int answered = 0;
    sdk->QueryPurchases([&](const StoreSdk::Result&, const std::vector<StoreSdk::Purchase>&) { ++answered; });
    // Settle() would not do here, since it also drains the queue and the handlers would run while
    // the bridge still exists.
    ASSERT_TRUE(AwaitJava());  // both answers queued...
    sdk.reset();               // ...and the bridge gone before the frame loop takes them
    // Draining now must find the answers dropped: a handler that still ran would count in answered
    // or append to updates, and might reach into the destroyed bridge.
    Settle();
    EXPECT_EQ(answered, 0);
    EXPECT_TRUE(updates.empty());
}

}  // namespace
}  // namespace jnitest
