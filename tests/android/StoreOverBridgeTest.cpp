// The game's store over the Play Billing bridge, in the real main scene: the shop shows Play's prices,
// and a gem pack bought through the confirm popup is granted once, saved and consumed, every answer
// reaching the game on the frame loop's thread.
#include "JniFixture.h"
#include "ScreensFixture.h"
#include "engine/platform/android/MainThreadQueue.h"
#include "game/services/StoreManager.h"
#include "game/services/android/AndroidStoreSdk.h"
#include "game/ui/PopupUI_Confirm.h"

namespace jnitest {
namespace {

class StoreOverBridgeTest : public ScreensFixture, protected StandIns {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Begin();
        store = std::make_unique<AndroidStoreSdk>();
        StoreSdk::Install(store.get());
    }
    void TearDown() override {
        ScreensFixture::TearDown();
        StoreSdk::Install(nullptr);
        store.reset();
        Finish();
    }
    // Frames, each after the store's Java thread has done what it was asked.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(AwaitJava());
            engine::jni::MainThreadQueue::Get().Drain();
            Frame();
        }
    }
    static const TData_Shop& Entry(int key) { return *TableDataMgr::_DatShop.GetData(key); }
    std::unique_ptr<AndroidStoreSdk> store;
};

TEST_F(StoreOverBridgeTest, AGemPackIsPricedByPlayBoughtGrantedOnceAndConsumed) {
    Boot();
    StoreManager::CreateKept()->Init();
    Frames(6);
    ASSERT_EQ(StoreManager::Instance()->state(), StoreManager::State::Ready);
    ui().UIOnOff(eUI_Category::UI_Shop, ui().UI_Shop);
    Frame();
    EXPECT_EQ(TextAt("slot_3002/btnSlot/Price/Label"), "₩1,200");
    Calls();

    Tap("slot_3002/btnSlot");
    Tap("PopupUI_Confirm/Panel/btnPurchase");
    EXPECT_EQ(user().mGem, 0) << "nothing before the store answers";
    Frames(6);
    EXPECT_EQ(user().mGem, Entry(3002).reward_qty);
    EXPECT_EQ(Saved().mGem, Entry(3002).reward_qty);
    const auto calls = Calls();
    EXPECT_TRUE(Has(calls, "launchBillingFlow gem_pack_1"));
    EXPECT_TRUE(Has(calls, "consume token-1"));

    // Asked again at the next return to the foreground: the purchase is used up, nothing more is paid.
    StoreManager::Instance()->OnApplicationPause(false);
    Frames(6);
    EXPECT_EQ(user().mGem, Entry(3002).reward_qty);
}

}  // namespace
}  // namespace jnitest
