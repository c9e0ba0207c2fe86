// The shop and its confirm popup through the real main scene: sections, slots, costs and rewards, the
// shared ad cooldown with its badges, the no-ads flag, and what a double tap may not do.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/AtlasImage.h"
#include "game/ui/PopupUI_Confirm.h"
#include "game/ui/ShopUI.h"
#include "game/ui/ShopUI_slot.h"

using namespace engine;

namespace {

// Works on the booted main scene with its real UI objects. The helpers turn a shop key into object
// paths and read back what the slot, the confirm popup and the tab badge show. In most tests a
// short table made by UseShop replaces the shipped one before Boot, so that prices, rewards and
// delays are known numbers.
class ShopScreenTest : public ScreensFixture {
protected:
    void OpenShop() {
        ui().UIOnOff(eUI_Category::UI_Shop, ui().UI_Shop);
        Frame();
    }
    // Dereferences the component without a check, so the scene must be booted first; confirm() has
    // the same precondition.
    ShopUI& shop() const { return *ui().UI_Shop->GetComponent<ShopUI>(); }
    PopupUI_Confirm& confirm() const { return *ui().PopupUI_Confirm->GetComponent<PopupUI_Confirm>(); }
    bool ConfirmOpen() const { return ui().IsActiveUI(eUI_Category::PopupUI_Confirm); }
    // A slot's button, or a part of it.
    std::string Slot(int key, const std::string& part = "") const {
        // Slot(4002) is "slot_4002/btnSlot", the thing to tap; Slot(4002, "Price/Label") is
        // "slot_4002/btnSlot/Price/Label".
        return "slot_" + std::to_string(key) + "/btnSlot" + (part.empty() ? "" : "/" + part);
    }
    // The list scrolled to its end, where the other goods are.
    void ScrollToEnd() {
        // A normalized position of 0 is the bottom of the list. The frame afterwards lets the new
        // position take effect before a tap.
        Find("UI_Shop/Safe/Area/List")->GetComponent<ScrollRect>()->setVerticalNormalizedPosition(0.f);
        Frame();
    }
    // Block and its Countdown lie beside btnSlot, not below it, so these paths cannot be built
    // with Slot().
    bool Blocked(int key) const { return Shown("slot_" + std::to_string(key) + "/Block"); }
    std::string Countdown(int key) const {
        return TextAt("slot_" + std::to_string(key) + "/Block/Countdown");
    }
    bool Ready(int key) const { return Shown(Slot(key, "ReadyBadge")); }
    // Reads the badge's own flag through the shop component, so it also answers while the shop is
    // closed. An unset badge counts as not shown.
    bool TabBadge() const { return shop().mainBadge && shop().mainBadge->activeSelf(); }
    // The object must exist. One without an AtlasImage gives an empty string, so the comparison
    // fails instead of the test crashing.
    std::string Sprite(const std::string& path) const {
        auto* img = Find(path)->GetComponent<AtlasImage>();
        return img ? img->spriteName() : "";
    }
};

TEST_F(ShopScreenTest, EveryEntrySitsInItsSectionWithItsCostBadgeAndBonus) {
    Boot();
    OpenShop();
    // The shipped table: one ad entry and three packs of gems, three gold packs for gems, no-ads.
    EXPECT_EQ(Find("slot_3001")->transform().parent(), shop().mParentGemSlot);
    EXPECT_EQ(Find("slot_4002")->transform().parent(), shop().mParentCoinSlot);
    EXPECT_EQ(Find("slot_5001")->transform().parent(), shop().mParentEtcSlot);

    EXPECT_EQ(TextAt(Slot(4002, "Name")), "Bag of Coins");
    EXPECT_EQ(TextAt(Slot(4002, "Price/Label")), "140");
    EXPECT_EQ(Sprite(Slot(4002, "Price/Currency")), "icon_gem");
    EXPECT_EQ(Sprite(Slot(3001, "Price/Currency")), "icon_ads");
    EXPECT_FALSE(Shown(Slot(3002, "Price/Currency"))) << "no cost shows no currency";
    EXPECT_EQ(TextAt(Slot(4003, "Price/Label")), "280");
    EXPECT_EQ(Sprite(Slot(4002, "Icon")), "shop_gold_2");

    EXPECT_EQ(TextAt(Slot(3003, "EventBadge/Label")), "HOT");
    EXPECT_EQ(TextAt(Slot(3004, "EventBadge/Label")), "NEW");
    EXPECT_EQ(TextAt(Slot(3001, "EventBadge/Label")), "EVENT");
    EXPECT_FALSE(Shown(Slot(3002, "EventBadge")));
    EXPECT_EQ(TextAt(Slot(3003, "Bonus/Label")), "+50");
    EXPECT_FALSE(Shown(Slot(3001, "Bonus")));

    // A new player has never watched a shop ad: ready at once, on the slot and on the tab.
    EXPECT_TRUE(Ready(3001));
    EXPECT_FALSE(Blocked(3001));
    EXPECT_TRUE(TabBadge());
}

// Price and purse are equal on purpose: 30 gems against a cost of 30 must still leave the button
// usable and end at exactly 0.
TEST_F(ShopScreenTest, AGoldPackFor30GemsTakesEveryGemGivesTheGoldSavesAndCloses) {
    UseShop(ShopTable(ShopEntry(4100, 4, 2, 30, 1, 1000)));
    Boot();
    user().mGem = 30;
    // Taken after Boot as a baseline, so the test does not depend on how much gold a new player
    // starts with.
    const int gold = user().mGold;
    OpenShop();
    Tap(Slot(4100));
    ASSERT_TRUE(ConfirmOpen());
    EXPECT_TRUE(confirm().btnPurchase->interactable());
    EXPECT_EQ(confirm().txtCurrency->text(), "30");
    Tap("PopupUI_Confirm/Panel/btnPurchase");
    EXPECT_EQ(user().mGem, 0);
    EXPECT_EQ(user().mGold, gold + 1000);
    EXPECT_FALSE(ConfirmOpen());
    EXPECT_EQ(Saved().mGem, 0);
    EXPECT_EQ(Saved().mGold, gold + 1000);
    // Comparing the whole list also proves that a single spend was reported, in gems and with the
    // cost as its amount.
    EXPECT_EQ(analytics.spends(), (std::vector<FakeAnalyticsSdk::Spend>{{"Shop_Name_Gold_1", "gem", 30}}));
}

TEST_F(ShopScreenTest, AnEntryPaidInGoldReportsTheGoldSpent) {
    UseShop(ShopTable(ShopEntry(3100, 3, 1, 1200, 2, 5)));
    Boot();
    user().mGold = 1200;
    const int gems = user().mGem;
    OpenShop();
    Tap(Slot(3100));
    Tap("PopupUI_Confirm/Panel/btnPurchase");
    EXPECT_EQ(user().mGold, 0);
    EXPECT_EQ(user().mGem, gems + 5);
    EXPECT_EQ(analytics.spends(), (std::vector<FakeAnalyticsSdk::Spend>{{"Shop_Name_Gold_1", "gold", 1200}}));
}

// Both purses are one short: 29 gems for 30 and 1199 gold for 1200. Had either purchase gone
// through, gold would rise to 2199 or gems to 34.
TEST_F(ShopScreenTest, ACostOutOfReachIsRedAndNeitherTheButtonNorADirectCallBuys) {
    UseShop(ShopTable(ShopEntry(4100, 4, 2, 30, 1, 1000) + ShopEntry(4101, 4, 1, 1200, 2, 5)));
    Boot();
    user().mGem = 29;
    user().mGold = 1199;
    OpenShop();
    for (int key : {4100, 4101}) {
        Tap(Slot(key));
        ASSERT_TRUE(ConfirmOpen()) << key;
        EXPECT_FALSE(confirm().btnPurchase->interactable()) << key;
        EXPECT_GT(confirm().txtCurrency->color().r, 0.9f);
        EXPECT_LT(confirm().txtCurrency->color().g, 0.5f) << "the cost is red";
        // The label groups thousands, so 1200 reads "1,200".
        EXPECT_EQ(confirm().txtCurrency->text(), key == 4100 ? "30" : "1,200");
        confirm().OnClick_Purchase();  // as a tap that slipped past the button would
        EXPECT_EQ(user().mGem, 29);
        EXPECT_EQ(user().mGold, 1199);
        // The popup has to be gone before the next key's slot is tapped.
        confirm().OnClick_Close();
        Frame();
    }
}

// 45 gems would pay for the pack of 20 twice, so a lack of gems cannot be what stops the second
// call. One purchase leaves 45 - 20 = 25; two would leave 5.
TEST_F(ShopScreenTest, TwoConfirmTapsInOneFrameBuyOnce) {
    UseShop(ShopTable(ShopEntry(4100, 4, 2, 20, 1, 1000) + ShopEntry(3100, 3, 0, 0, 2, 100)));
    Boot();
    user().mGem = 45;
    const int gold = user().mGold;
    OpenShop();
    Tap(Slot(4100));
    // Called directly, with no frame in between, so that nothing done on a later frame can block
    // the second call.
    confirm().OnClick_Purchase();
    confirm().OnClick_Purchase();
    Frame();
    EXPECT_EQ(user().mGem, 25);
    EXPECT_EQ(user().mGold, gold + 1000);
    // The same for an entry granted without a cost.
    Tap(Slot(3100));
    confirm().OnClick_Purchase();
    confirm().OnClick_Purchase();
    Frame();
    // 25 gems left from the first part plus one grant of 100; a second grant would give 225.
    EXPECT_EQ(user().mGem, 125);
}

// The entry grants 550 and carries a bonus of 20. The total must be 550, not 570, because the tag
// is display only.
TEST_F(ShopScreenTest, TheBonusTagShowsButOnlyTheRewardIsGranted) {
    UseShop(ShopTable(ShopEntry(3100, 3, 0, 0, 2, 550, 0, 1, 1, 20)));
    Boot();
    OpenShop();
    EXPECT_EQ(TextAt(Slot(3100, "Bonus/Label")), "+20");
    Tap(Slot(3100));
    EXPECT_EQ(confirm().txtCurrency->text(), "") << "no cost";
    EXPECT_FALSE(confirm().imgCurrency->gameObject().activeSelf());
    Tap("PopupUI_Confirm/Panel/btnPurchase");
    EXPECT_EQ(user().mGem, 550);
    EXPECT_EQ(Saved().mGem, 550);
}

TEST_F(ShopScreenTest, TheNoAdsEntrySetsTheFlagHidesTheOtherGoodsAndSavesHereAndInTheCloud) {
    // Without a store product the pass is granted on confirmation.
    UseShop(ShopTable(ShopEntry(4003, 4, 2, 180, 1, 12000) + ShopEntry(5001, 5, 0, 0, 4, 1)));
    Boot();
    games.signedIn = true;
    OpenShop();
    ASSERT_TRUE(Shown(Slot(5001)));
    ASSERT_TRUE(shop().txtETC->activeSelf());
    ScrollToEnd();
    Tap(Slot(5001));
    Tap("PopupUI_Confirm/Panel/btnPurchase");
    EXPECT_TRUE(user().mIsBuyNoAds);
    EXPECT_FALSE(ConfirmOpen());
    EXPECT_FALSE(shop().txtETC->activeSelf());
    EXPECT_FALSE(Shown(Slot(5001)));
    EXPECT_TRUE(Shown(Slot(4003))) << "the other sections stay";
    EXPECT_TRUE(Saved().mIsBuyNoAds);
    ASSERT_EQ(games.cloudSaves.size(), 1u);
    EXPECT_EQ(games.cloudSaves[0], ReadData("dat.bin"));
    // Still so after the shop is closed and opened again.
    ui().UIOnOff(eUI_Category::None);
    OpenShop();
    EXPECT_FALSE(Shown(Slot(5001)));
    EXPECT_FALSE(shop().txtETC->activeSelf());
}

// The ad for 3100 is the only one watched, but both entries count from its time: 300 s gives
// "05:00" and 600 s gives "10:00". After 300 s the first is ready while the second still has 300 s
// left.
TEST_F(ShopScreenTest, TwoAdEntriesShareOneCooldownEachWithItsOwnDelayAndTheTabShowsTheLastWord) {
    UseShop(ShopTable(ShopEntry(3100, 3, 3, 1, 2, 10, 300) + ShopEntry(3200, 3, 3, 1, 1, 500, 600)));
    Boot();
    const int gold = user().mGold;
    OpenShop();
    ASSERT_TRUE(Ready(3100));
    ASSERT_TRUE(Ready(3200));
    Tap(Slot(3100));
    Tap("PopupUI_Confirm/Panel/btnPurchase");  // the fake ad is watched to its end at once
    Run(0.1f);
    EXPECT_EQ(user().mGem, 10);
    EXPECT_EQ(user().mLastWatchingFreeAds, platform.utcNowTicks());
    EXPECT_EQ(Saved().mLastWatchingFreeAds, platform.utcNowTicks())
        << "the new time is saved with the reward";
    EXPECT_FALSE(ConfirmOpen());
    // An ad is reported like a purchase, with "ads" as the currency and the entry's cost of 1 as
    // the amount.
    EXPECT_EQ(analytics.spends(), (std::vector<FakeAnalyticsSdk::Spend>{{"Shop_Name_Gold_1", "ads", 1}}));

    // Both entries wait now, each for its own delay.
    for (int key : {3100, 3200}) {
        EXPECT_TRUE(Blocked(key)) << key;
        EXPECT_FALSE(ButtonAt(Slot(key))->interactable()) << key;
        EXPECT_FALSE(Ready(key)) << key;
    }
    EXPECT_EQ(Countdown(3100), "05:00");
    EXPECT_EQ(Countdown(3200), "10:00");
    EXPECT_FALSE(TabBadge());

    Later(299);
    EXPECT_EQ(Countdown(3100), "00:01");
    EXPECT_TRUE(Blocked(3100));
    // The 300th second: the entry opens when the remaining time reaches exactly 0, not a second
    // later.
    Later(1);
    EXPECT_FALSE(Blocked(3100));
    EXPECT_TRUE(Ready(3100));
    EXPECT_TRUE(ButtonAt(Slot(3100))->interactable());
    EXPECT_TRUE(Blocked(3200));
    EXPECT_EQ(Countdown(3200), "05:00");
    // The slot still counting down had the last word on the tab badge this second.
    EXPECT_FALSE(TabBadge());

    Later(300);
    EXPECT_FALSE(Blocked(3200));
    EXPECT_TRUE(Ready(3200));
    EXPECT_TRUE(TabBadge());
    // Entry 3200 would pay 500 gold. Unchanged gold shows that the shared cooldown does not share
    // the reward.
    EXPECT_EQ(user().mGold, gold);
}

// The shop is never opened here, so the badge can only change through the main UI's Refresh.
TEST_F(ShopScreenTest, TheTabBadgeFollowsTheCooldownWhileTheShopIsClosed) {
    UseShop(ShopTable(ShopEntry(3100, 3, 3, 1, 2, 10, 300)));
    Boot();
    user().mLastWatchingFreeAds = platform.utcNowTicks();
    ui().mainUI->Refresh();
    Frame();
    EXPECT_FALSE(TabBadge());
    platform.advanceUtc(300);
    // No frame follows, so Refresh itself has to switch the badge on. Exactly 300 s have passed,
    // which already counts as ready.
    ui().mainUI->Refresh();
    EXPECT_TRUE(TabBadge());
}

TEST_F(ShopScreenTest, AnAdThatNeverBecomesReadyGrantsNothingAndRestartsNoCooldown) {
    UseShop(ShopTable(ShopEntry(3100, 3, 3, 1, 2, 10, 300)));
    Boot();
    // Both settings are needed: clearing removes the ads that are ready, and Hold keeps a new load
    // from finishing.
    ads.ready.clear();
    ads.load = FakeAdsSdk::Load::Hold;
    OpenShop();
    Tap(Slot(3100));
    Tap("PopupUI_Confirm/Panel/btnPurchase");
    // Five seconds of frames give the wait for an ad time to end in the notice checked below.
    Run(5.f);
    EXPECT_EQ(user().mGem, 0);
    // 0 is the value for never watched, so a failed try leaves the entry available.
    EXPECT_EQ(user().mLastWatchingFreeAds, 0);
    EXPECT_TRUE(ConfirmOpen()) << "the popup stays for another try";
    EXPECT_TRUE(ui().noAdsPopUp->activeSelf());
}

TEST_F(ShopScreenTest, ASecondRewardInsideTheCooldownPaysNothing) {
    UseShop(ShopTable(ShopEntry(3100, 3, 3, 1, 2, 10, 300)));
    Boot();
    OpenShop();
    // Held shows stay open until Close, which lets the test decide when each reward arrives.
    ads.show = FakeAdsSdk::Show::Hold;
    Tap(Slot(3100));
    confirm().OnClick_Purchase();
    confirm().OnClick_Purchase();  // two taps in one frame: two ads are asked for
    Run(0.1f);
    ASSERT_EQ(ads.rewardedShows.size(), 1u);
    // The first reward pays 10 gems and starts the 300 s cooldown. The second arrives at once,
    // inside it, so the total stays 10 instead of 20.
    ads.Close(AdsManager::shop_reward, true);
    ads.Close(AdsManager::shop_reward, true);
    Frame();
    EXPECT_EQ(user().mGem, 10);
}

// Needs no scene, since RemainTicks gets the last time, the delay and the current time as
// arguments. The result stays between 0 and the delay: 599 s after an ad with a delay of 600 s, 1
// s remains.
TEST(ShopCooldown, RemainingTimeFromTheLastShopAdAndItsDelay) {
    // Being 64 bits wide, it makes products such as INT32_MAX * s in the table 64-bit too.
    constexpr std::int64_t s = engine::Ticks::kPerSecond;
    const std::int64_t now = engine::Ticks::FromDate(2024, 5, 1, 12);
    struct Case {
        std::int64_t last;
        std::int32_t delay;
        std::int64_t remain;
    };
    // The extreme records rule out plain arithmetic: now - INT64_MIN and INT64_MAX plus a delay
    // both overflow 64 bits.
    const Case cases[] = {
        {0, 600, 0},                      // never watched
        {now, 600, 600 * s},              // just watched
        {now - 599 * s, 600, 1 * s},      //
        {now - 600 * s, 600, 0},          // ready exactly at the end
        {now - 100 * s, 0, 0},            // no delay
        {now - 100 * s, -50, 0},          // a broken table value waits for nothing
        {now + 3600 * s, 600, 600 * s},   // a clock set back waits at most the delay
        {INT64_MAX, 600, 600 * s},        // so does a damaged record
        {INT64_MIN, 600, 0},              //
        {now, INT32_MAX, INT32_MAX * s},  // no overflow with the longest delay
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShopUI_slot::RemainTicks(c.last, c.delay, now), c.remain) << c.last << " " << c.delay;
}

// A last ad time ahead of the clock (set back an hour, or saved by a run whose clock started later)
// counts as now: the countdown starts at the entry's delay and runs down from there, and the entry
// opens once the delay has passed, not when the clock catches up.
TEST_F(ShopScreenTest, ALastAdTimeAheadOfTheClockCountsDownFromNow) {
    UseShop(ShopTable(ShopEntry(3100, 3, 3, 1, 2, 10, 600)));
    Boot();
    const std::int64_t now = platform.utcNowTicks();
    user().mLastWatchingFreeAds = now + engine::Ticks::FromSeconds(3600);
    OpenShop();
    ASSERT_TRUE(Blocked(3100));
    EXPECT_EQ(Countdown(3100), "10:00");
    EXPECT_EQ(user().mLastWatchingFreeAds, now) << "brought back to the moment it was seen";
    Later(1);
    EXPECT_EQ(Countdown(3100), "09:59");
    Later(598);
    EXPECT_TRUE(Blocked(3100));
    Later(1);
    EXPECT_FALSE(Blocked(3100));
    EXPECT_TRUE(Ready(3100));
}

// The ad was watched 100 s ago, so the shipped entry's 600 s delay leaves 500 s, shown as "08:20".
TEST_F(ShopScreenTest, AnAdWatchedBeforeTheShopOpensCountsDownFromTheOpening) {
    Boot();
    user().mLastWatchingFreeAds = platform.utcNowTicks() - 100 * engine::Ticks::kPerSecond;
    ui().mainUI->Refresh();
    Frame();
    OpenShop();
    Frame();
    EXPECT_TRUE(Blocked(3001));
    EXPECT_EQ(Countdown(3001), "08:20");
    EXPECT_FALSE(ButtonAt(Slot(3001))->interactable());
}

}  // namespace
