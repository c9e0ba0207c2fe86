// The purchase popup: the offer as shown, buying with gold or gems at once, the ad-paid object over
// several ads with its cooldown, equipping and the collection achievement, and a tap that arrives after
// the object was paid for.
#include <gtest/gtest.h>

#include "CollectionWorld.h"
#include "engine/assets/Resources.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/platform/Ticks.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/run/PlayerSkin.h"
#include "game/run/Shoot.h"
#include "game/services/AdsManager.h"
#include "game/services/GPGSIds.h"
#include "game/ui/CollectionSlot.h"
#include "game/ui/CollectionUI.h"
#include "game/ui/PopupUI_Purchase.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

// A missing image or sprite gives an empty name, so a comparison fails with a message instead of a
// crash.
std::string SpriteOf(const Image* image) {
    return image && image->sprite() ? image->sprite()->name : "";
}

// The player starts with one character and one projectile, both equipped. A test adds its own
// objects and balances first, then calls w.Load() and opens the offer.
class PurchasePopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.games.signedIn = true;
        w.Add(CollectionWorld::Character(2001, 1, 1, 0));
        w.Add(CollectionWorld::Projectile(1001, 1, 1, 0));
        w.Own(2001, 1, true);
        w.Own(1001, 1, true);
    }
    // Opens the popup from a slot of the screen, as a player does.
    void Offer(eUI_Category screen, std::int32_t key) {
        w.Open(screen);
        CollectionUI& list = screen == eUI_Category::UI_Character ? w.characters() : w.projectiles();
        // The slot is found by its key, so the test doesn't depend on where the list places it.
        w.Tap(&w.SlotOf(list, key)->btnSlot->gameObject());
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_TRUE(UIManager::Instance()->IsActiveUI(eUI_Category::PopupUI_Purchase));
    }
    // Goes through the button, so a button that is not interactable blocks it. Calling
    // OnClick_Purchase directly skips that check.
    void Buy() { w.Tap(&w.purchase().btnPurchase->gameObject()); }
    bool PopupOpen() const { return UIManager::Instance()->IsActiveUI(eUI_Category::PopupUI_Purchase); }

    CollectionWorld w;
};

TEST_F(PurchasePopupTest, TheOfferShowsTheObjectAndWhetherThePlayerCanPay) {
    auto owl = CollectionWorld::Character(2002, 2, 1, 500);
    owl.max_level = 25;
    // The fire rate is shown as shots per second, the inverse of this interval: 1 / 0.19 = 5.26,
    // printed as 5.3.
    owl.ability_value = 0.19f;
    w.Add(owl);
    w.Add(CollectionWorld::Projectile(1002, 2, 2, 60));
    // One coin short of the price of 500, while the gems below match their price of 60 exactly:
    // the two sides of the limit.
    w.user().mGold = 499;
    w.user().mGem = 60;
    w.Load();

    Offer(eUI_Category::UI_Character, 2002);
    PopupUI_Purchase& p = w.purchase();
    EXPECT_EQ(p.txtName->text(), "Rookie Rocket");
    EXPECT_EQ(p.txtMaxLv->text(), "Max Lv. 25");
    EXPECT_EQ(p.txtAbility->text(), "Fire rate 5.3");
    EXPECT_EQ(p.txtCurrency->text(), "500");
    EXPECT_EQ(SpriteOf(p.imgCurrency), "icon_coin");
    EXPECT_EQ(SpriteOf(p.imgIcon), owl.icon_resource);
    EXPECT_FALSE(p.btnPurchase->interactable());
    // More red than green marks a price the player can't pay; one within the balance is plain
    // white.
    EXPECT_GT(p.txtCurrency->color().r, p.txtCurrency->color().g);
    // Not interactable: a tap buys nothing, and the handler run anyway (a key) pays nothing either.
    Buy();
    // The handler has to check the balance itself, because this call never passes the button.
    p.OnClick_Purchase();
    EXPECT_EQ(w.user().mGold, 499);
    EXPECT_EQ(w.user().GetObjectInfo(2002), nullptr);
    p.OnClick_Close();

    Offer(eUI_Category::UI_Projectile, 1002);
    EXPECT_EQ(p.txtAbility->text(), "Power 10");
    EXPECT_EQ(SpriteOf(p.imgCurrency), "icon_gem");
    EXPECT_TRUE(p.btnPurchase->interactable());
    EXPECT_EQ(p.txtCurrency->color(), Color::white());
}

// Each currency gets a world of its own, so the purchase, counters and reports of the gold case
// can't satisfy the gem case. Cost type 1 takes gold and 2 takes gems, and 500 - 500 must leave
// exactly 0.
TEST(PurchasePopupByBalanceTest, BuyingWithExactlyTheBalanceObtainsAndEquipsTheObject) {
    const struct {
        std::uint8_t costType;
        const char* currency;
    } cases[] = {{1, "gold"}, {2, "gem"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currency);
        CollectionWorld world;
        world.games.signedIn = true;
        auto fast = CollectionWorld::Character(2002, 2, c.costType, 500);
        fast.ability_value = 0.25f;
        world.Add(CollectionWorld::Character(2001, 1, 1, 0));
        world.Add(fast);
        world.Add(CollectionWorld::Projectile(1001, 1, 1, 0));
        world.Own(2001, 1, true);
        world.Own(1001, 1, true);
        (c.costType == 1 ? world.user().mGold : world.user().mGem) = 500;
        world.Load();
        world.Open(eUI_Category::UI_Character);
        world.Tap(&world.SlotOf(world.characters(), 2002)->btnSlot->gameObject());
        EXPECT_TRUE(world.purchase().btnPurchase->interactable());
        world.Tap(&world.purchase().btnPurchase->gameObject());

        EXPECT_EQ(c.costType == 1 ? world.user().mGold : world.user().mGem, 0);
        const HasObjectInfo* bought = world.user().GetObjectInfo(2002);
        ASSERT_NE(bought, nullptr);
        // The last field is the time of the last ad watched, so it stays 0 for an object bought
        // with gold or gems.
        EXPECT_EQ(*bought, (HasObjectInfo{2002, 1, 0, true, true, 0}));
        // Only one object of a type is equipped at a time, so equipping the new character takes
        // the old one off.
        EXPECT_FALSE(world.user().GetObjectInfo(2001)->mEquip);
        EXPECT_TRUE(world.user().GetObjectInfo(1001)->mEquip);  // the other type keeps its object
        // Equipping reaches the running game at once: the player's sprite changes, and the ability
        // value becomes the shooting interval.
        EXPECT_EQ(world.world.skin->sprPlayerSkin->sprite()->name, fast.icon_resource);
        EXPECT_FLOAT_EQ(world.world.shoot->shootSpeed, 0.25f);
        EXPECT_FALSE(UIManager::Instance()->IsActiveUI(eUI_Category::PopupUI_Purchase));
        EXPECT_FALSE(world.screens.purchase->activeSelf());
        // The list shows it equipped, and the panel shows it.
        EXPECT_EQ(world.characters().mCurEquipSlot, world.SlotOf(world.characters(), 2002));
        EXPECT_EQ(world.SlotOf(world.characters(), 2002)->txtPrice->text(), "Lv. 1");
        // Saved, achievement counted, spend reported.
        EXPECT_EQ(c.costType == 1 ? world.SavedGold() : world.SavedGems(), 0);
        // Two starting objects and the new one, which is appended at the end.
        ASSERT_EQ(world.SavedEntries().size(), 3u);
        EXPECT_EQ(world.SavedEntries().back(), *bought);
        // The counter goes up by purchase, not by ownership: it is 1 although the player now has
        // two characters.
        EXPECT_EQ(PlayerPrefs::GetInt("KeyColCharCount"), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("KeyColEggCount"), 0);
        EXPECT_EQ(world.games.achievementIds(),
                  (std::vector<std::string>{GPGSIds::achievement_character_collection_1}));
        EXPECT_EQ(world.analytics.spends().back(),
                  (FakeAnalyticsSdk::Spend{"Char_Name_01", c.currency, 500}));
    }
}

// The handler must notice by itself that the object is already owned, since the popup's closing
// comes too late to stop a second press. The price is taken once, 1000 - 300 = 700, where a second
// payment would leave 400.
TEST_F(PurchasePopupTest, ASecondTapAfterTheObjectWasBoughtPaysNothing) {
    w.Add(CollectionWorld::Projectile(1002, 2, 1, 300));
    w.user().mGold = 1000;
    w.Load();
    Offer(eUI_Category::UI_Projectile, 1002);
    PopupUI_Purchase& p = w.purchase();
    // Two presses handled in one frame, before the popup had closed.
    p.OnClick_Purchase();
    p.OnClick_Purchase();
    EXPECT_EQ(w.user().mGold, 700);
    EXPECT_EQ(*w.user().GetObjectInfo(1002), (HasObjectInfo{1002, 1, 0, true, true, 0}));
    // A second press that got through would also count the object twice towards the achievement.
    EXPECT_EQ(PlayerPrefs::GetInt("KeyColEggCount"), 1);
    EXPECT_EQ(w.SavedGold(), 700);
}

TEST_F(PurchasePopupTest, AnAdObjectIsObtainedWithItsThirdAdAfterACooldownAfterEach) {
    // Cost type 3 is paid in ads, and the price is the number of ads, here three.
    auto ufo = CollectionWorld::Character(2002, 2, 3, 3);
    // In seconds: the slot shows it as 01:00 after an ad.
    ufo.buy_delay = 60;
    w.Add(ufo);
    w.Load();

    Offer(eUI_Category::UI_Character, 2002);
    EXPECT_EQ(w.purchase().txtCurrency->text(), "3");
    EXPECT_EQ(SpriteOf(w.purchase().imgCurrency), "icon_ads");
    EXPECT_TRUE(w.purchase().btnPurchase->interactable());
    EXPECT_EQ(w.purchase().txtPurchase->text(), "Watch Ad");

    // The first ad leaves 2, the second leaves 1 and the third grants the object. The offer
    // therefore reads 3, 2, 1, which is 4 - ad.
    for (int ad = 1; ad <= 3; ++ad) {
        SCOPED_TRACE(ad);
        // Each reward closes the popup, so the offer has to be opened again for the next ad.
        if (ad > 1) {
            Offer(eUI_Category::UI_Character, 2002);
            EXPECT_EQ(w.purchase().txtCurrency->text(), std::to_string(4 - ad));
        }
        Buy();
        ASSERT_EQ(w.adsShown().size(), static_cast<size_t>(ad));
        EXPECT_EQ(w.adsShown().back(), AdsManager::shop_character);
        // Nothing is granted when the ad is merely shown; the popup waits for the reward.
        EXPECT_TRUE(PopupOpen());  // waiting for the ad
        w.WatchAd();
        EXPECT_FALSE(PopupOpen());

        // Fetched again in every round, as the entry does not exist before the first reward.
        const HasObjectInfo& entry = *w.user().GetObjectInfo(2002);
        EXPECT_EQ(entry.mLastWatchingAds, w.world.platform.utcNowTicks());
        EXPECT_EQ(w.SavedEntries().back(), entry);
        // The third ad obtains the object, so the checks of a partly paid one below don't apply to
        // it.
        if (ad == 3) break;
        EXPECT_EQ(entry.mRemainAds, 3 - ad);
        // An entry exists from the first ad on, so having one does not mean owning the object;
        // mUnLock decides that.
        EXPECT_FALSE(entry.mUnLock);
        EXPECT_FALSE(entry.mEquip);
        CollectionSlot* slot = w.SlotOf(w.characters(), 2002);
        EXPECT_EQ(slot->txtPrice->text(), std::to_string(3 - ad));
        EXPECT_TRUE(slot->imgBlock->gameObject().activeSelf());
        // The blocked slot is what keeps the player from reopening the offer during the cooldown.
        EXPECT_FALSE(slot->btnSlot->interactable());
        EXPECT_EQ(slot->txtAds->text(), "01:00");
        EXPECT_EQ(PlayerPrefs::GetInt("KeyColCharCount"), 0);
        // 62 s in steps of 0.1 s outlast the 60 s delay with a little to spare.
        w.Run(62.f, 0.1f);
        EXPECT_TRUE(slot->btnSlot->interactable());
    }
    const HasObjectInfo& entry = *w.user().GetObjectInfo(2002);
    EXPECT_TRUE(entry.mUnLock);
    EXPECT_TRUE(entry.mEquip);
    EXPECT_EQ(entry.mRemainAds, 0);
    EXPECT_FALSE(w.user().GetObjectInfo(2001)->mEquip);
    EXPECT_EQ(w.characters().mCurEquipSlot, w.SlotOf(w.characters(), 2002));
    EXPECT_EQ(PlayerPrefs::GetInt("KeyColCharCount"), 1);
    EXPECT_EQ(w.games.achievementIds(),
              (std::vector<std::string>{GPGSIds::achievement_character_collection_1}));
    // One report for each ad, not just one when the object is obtained.
    ASSERT_EQ(w.analytics.spends().size(), 3u);
    EXPECT_EQ(w.analytics.spends().back(), (FakeAnalyticsSdk::Spend{"Char_Name_01", "ads", 3}));

    // A late second reward (the ad network reporting twice) adds nothing.
    w.WatchAd();
    // Taking one more from 0 must not happen, and neither must a second count towards the
    // achievement.
    EXPECT_EQ(w.user().GetObjectInfo(2002)->mRemainAds, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("KeyColCharCount"), 1);
}

TEST_F(PurchasePopupTest, AnObjectOfOneAdIsObtainedWithItAndTheProjectileScreenAsksItsOwnAdUnit) {
    GameObject* bullet = nullptr;
    auto orb = CollectionWorld::Projectile(1002, 2, 3, 1);
    orb.ability_value = 6.f;
    w.Add(orb);
    w.Load();
    bullet = GameObject::CreateTemplate(orb.icon_resource);
    // Registered under the object's icon name before the purchase, because equipping the
    // projectile looks its bullet up by that path.
    Resources::RegisterTemplate("Object/Bullet/" + orb.icon_resource, bullet);
    Offer(eUI_Category::UI_Projectile, 1002);
    Buy();
    ASSERT_EQ(w.adsShown().size(), 1u);
    // The screen decides the ad unit: projectiles ask for shop_weapon, characters for
    // shop_character.
    EXPECT_EQ(w.adsShown().back(), AdsManager::shop_weapon);
    w.WatchAd();
    // Obtained and equipped by a single ad; unlike a purchase with gold, the last field carries
    // the time of that ad.
    EXPECT_EQ(*w.user().GetObjectInfo(1002),
              (HasObjectInfo{1002, 1, 0, true, true, w.world.platform.utcNowTicks()}));
    EXPECT_FALSE(w.user().GetObjectInfo(1001)->mEquip);
    EXPECT_TRUE(w.user().GetObjectInfo(2001)->mEquip);
    // The same pointer as registered: the shooter holds the template itself. The ability value of
    // 6 becomes its power.
    EXPECT_EQ(w.world.shoot->bullet, bullet);
    EXPECT_EQ(w.world.shoot->shootPower, 6);
    EXPECT_EQ(PlayerPrefs::GetInt("KeyColEggCount"), 1);
    EXPECT_EQ(w.games.achievementIds(),
              (std::vector<std::string>{GPGSIds::achievement_projectile_collection_1}));
}

TEST_F(PurchasePopupTest, AnAdObjectPricedAtNoAdsIsObtainedWithTheFirst) {
    // A table that prices an ad object at 0 ads would otherwise count down from 255.
    w.Add(CollectionWorld::Character(2002, 2, 3, 0));
    w.Load();
    Offer(eUI_Category::UI_Character, 2002);
    Buy();
    ASSERT_EQ(w.adsShown().size(), 1u);
    w.WatchAd();
    // The first reward already satisfies a price of 0, so the result matches an object priced at
    // one ad.
    EXPECT_TRUE(w.user().GetObjectInfo(2002)->mUnLock);
    EXPECT_EQ(w.user().GetObjectInfo(2002)->mRemainAds, 0);
}

TEST_F(PurchasePopupTest, AnAdThatNeverRewardsLeavesThePopupOpenAndNothingGranted) {
    w.Add(CollectionWorld::Character(2002, 2, 3, 2));
    w.Load();
    Offer(eUI_Category::UI_Character, 2002);
    Buy();
    w.SkipAd();
    // Five seconds give anything delayed the time to arrive before the state is checked.
    w.Run(5.f);
    EXPECT_TRUE(PopupOpen());
    // Not even a partly paid entry is made without a reward, so the price stays at two ads.
    EXPECT_EQ(w.user().GetObjectInfo(2002), nullptr);
    // The popup must not stay locked waiting for the ad: its close button still works.
    w.Tap(&w.screens.purchase->transform().Find("Panel/Close")->gameObject());
    EXPECT_FALSE(PopupOpen());
}

}  // namespace
