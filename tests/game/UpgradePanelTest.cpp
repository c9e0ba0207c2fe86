// The equipped object's panel: the level, the bar and the stat line in their formats, the upgrade by
// gold, gems or ads with its badges, the one-minute ad lock, and the balance checked when the cost is
// taken.
#include <gtest/gtest.h>

#include <functional>

#include "CollectionWorld.h"
#include "engine/platform/Ticks.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/UserData.h"
#include "game/run/Shoot.h"
#include "game/services/AdsManager.h"
#include "game/ui/CollectionSlot.h"
#include "game/ui/CollectionUI.h"

using namespace engine;

namespace {

std::string SpriteOf(const Image* image) {
    return image && image->sprite() ? image->sprite()->name : "";
}

class UpgradePanelTest : public ::testing::Test {
protected:
    // A character of 0.5 s between shots (2 shots a second) or a projectile of power 10, equipped at
    // `level`, with upgrade rows for levels 2 to 5.
    void Character(std::uint8_t level, std::uint8_t costType = 1, std::int32_t costQty = 1200) {
        w.Add(CollectionWorld::Character(2001, 1, 1, 0));
        const float stacks[] = {0.f, 0.f, 0.05f, 0.1f, 0.15f, 0.2f};
        for (std::uint8_t l = 2; l <= 5; ++l)
            w.Add(CollectionWorld::Step(1, l, 2, stacks[l], costType, costQty));
        w.Own(2001, level, true);
    }
    void Projectile(std::uint8_t level, std::uint8_t costType = 1, std::int32_t costQty = 100) {
        w.Add(CollectionWorld::Projectile(1001, 1, 1, 0));
        const float stacks[] = {0.f, 0.f, 1.5f, 3.f, 4.5f, 6.f};
        for (std::uint8_t l = 2; l <= 5; ++l)
            w.Add(CollectionWorld::Step(1, l, 1, stacks[l], costType, costQty));
        w.Own(1001, level, true);
    }
    bool Badges(const CollectionUI& s) const {
        EXPECT_EQ(s.badgeObject->activeSelf(), s.menuBadgeObject->activeSelf());
        return s.badgeObject->activeSelf();
    }
    // The tab badges live in the main menu; stand-ins here.
    void Load() {
        w.Load();
        menuBadge = GameObject::Create("TabBadge");
        w.characters().menuBadgeObject = menuBadge;
        w.projectiles().menuBadgeObject = GameObject::Create("TabBadge2");
    }

    CollectionWorld w;
    GameObject* menuBadge = nullptr;
};

TEST_F(UpgradePanelTest, ACostThePlayerCannotPayIsRedWithTheButtonOffAndNoBadges) {
    Character(1);
    w.user().mGold = 1000;
    Load();
    w.Open(eUI_Category::UI_Character);
    CollectionUI& s = w.characters();
    EXPECT_EQ(s.txtAbility->text(), "Fire rate 2 ▶ 2.2 <color=#00ff00>(+0.2)</color>");
    EXPECT_EQ(s.txtMaxLv->text(), "Lv.1 / 5");
    EXPECT_EQ(s.txtCurrency->text(), "1,200");
    EXPECT_NE(s.txtCurrency->color(), Color::white());
    EXPECT_GT(s.txtCurrency->color().r, s.txtCurrency->color().g);
    EXPECT_EQ(SpriteOf(s.imgCurrencyIcon), "icon_coin");
    EXPECT_EQ(s.txtUpgrade->text(), "Upgrade");
    EXPECT_FALSE(s.btnUpgrade->interactable());
    EXPECT_FALSE(Badges(s));
    EXPECT_TRUE(s.btnUpgrade->gameObject().activeSelf());
    EXPECT_FALSE(s.txtMax->enabled());

    // With exactly the cost the button turns on, white, with both badges.
    w.user().mGold = 1200;
    s.Refresh();
    EXPECT_TRUE(s.btnUpgrade->interactable());
    EXPECT_EQ(s.txtCurrency->color(), Color::white());
    EXPECT_TRUE(Badges(s));
}

TEST_F(UpgradePanelTest, TheProjectileStatShowsItsPowerAndTheWholeStepToTheNextLevel) {
    Projectile(2);
    Load();
    w.Open(eUI_Category::UI_Projectile);
    EXPECT_EQ(w.projectiles().txtAbility->text(), "Power 11.5 ▶ 13 <color=#00ff00>(+1)</color>");
}

TEST_F(UpgradePanelTest, TheBarGrowsWithTheLevelAndTheMaximumHidesTheUpgrade) {
    Projectile(2);
    Load();
    w.Open(eUI_Category::UI_Projectile);
    CollectionUI& s = w.projectiles();
    const float track = s.slideParentWidth();
    ASSERT_GT(track, 100.f);
    EXPECT_FLOAT_EQ(s.slideTransform->sizeDelta.x, track * 2 / 5 - 8);

    w.user().GetObjectInfo(1001)->mLevel = 5;
    s.Refresh();
    EXPECT_EQ(s.txtMaxLv->text(), "Lv.5 / 5");
    EXPECT_EQ(s.txtAbility->text(), "Power 16");
    EXPECT_FALSE(s.btnUpgrade->gameObject().activeSelf());
    EXPECT_TRUE(s.txtMax->enabled());
    EXPECT_FALSE(s.txtCurrency->enabled());
    EXPECT_FALSE(s.imgCurrencyIcon->enabled());
    EXPECT_FALSE(Badges(s));
    EXPECT_EQ(s.mDatObjectEnchantNext, nullptr);
    EXPECT_FLOAT_EQ(s.slideTransform->sizeDelta.x, track - 8);

    // A level above the table's maximum keeps the bar at its end.
    w.user().GetObjectInfo(1001)->mLevel = 9;
    s.Refresh();
    EXPECT_FLOAT_EQ(s.slideTransform->sizeDelta.x, track - 8);
}

TEST_F(UpgradePanelTest, TheBarIsMeasuredBeforeTheScreenWasEverShown) {
    Projectile(2);
    Load();
    // The main menu refreshes the lists while their screens are closed.
    w.projectiles().Refresh();
    EXPECT_GT(w.projectiles().slideParentWidth(), 100.f);
    EXPECT_GT(w.projectiles().slideTransform->sizeDelta.x, 0.f);
}

TEST(UpgradePanelByBalanceTest, AGoldOrGemUpgradeSpendsRaisesTheLevelSavesAndRefreshes) {
    const struct {
        std::uint8_t costType;
        const char* currency;
    } cases[] = {{1, "gold"}, {2, "gem"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currency);
        CollectionWorld world;
        world.Add(CollectionWorld::Projectile(1001, 1, 1, 0));
        world.Add(CollectionWorld::Step(1, 2, 1, 1.5f, c.costType, 300));
        world.Add(CollectionWorld::Step(1, 3, 1, 3.f, c.costType, 500));
        world.Own(1001, 1, true);
        world.user().mGold = 1000;
        world.user().mGem = 1000;
        world.Load();
        world.Open(eUI_Category::UI_Projectile);
        const int saves = world.saveCount();
        world.Tap(&world.projectiles().btnUpgrade->gameObject());

        EXPECT_EQ(c.costType == 1 ? world.user().mGold : world.user().mGem, 700);
        EXPECT_EQ(world.user().GetObjectInfo(1001)->mLevel, 2);
        EXPECT_EQ(world.user().mShootPower, 11);
        EXPECT_EQ(world.world.shoot->shootPower, 11);
        EXPECT_EQ(world.saveCount(), saves + 1);
        EXPECT_EQ(c.costType == 1 ? world.SavedGold() : world.SavedGems(), 700);
        EXPECT_EQ(world.SavedEntries().at(0).mLevel, 2);
        EXPECT_EQ(world.projectiles().txtMaxLv->text(), "Lv.2 / 5");
        EXPECT_EQ(world.projectiles().txtCurrency->text(), "500");
        EXPECT_EQ(world.SlotOf(world.projectiles(), 1001)->txtPrice->text(), "Lv. 2");
        ASSERT_FALSE(world.analytics.spends().empty());
        EXPECT_EQ(world.analytics.spends().back(),
                  (FakeAnalyticsSdk::Spend{"Proj_Name_01_Upgrade_2", c.currency, 300}));
    }
}

TEST_F(UpgradePanelTest, ASecondTapBeforeTheRefreshCannotSpendWhatThePlayerDoesNotHave) {
    Projectile(1, 1, 400);
    w.user().mGold = 500;
    Load();
    w.Open(eUI_Category::UI_Projectile);
    CollectionUI& s = w.projectiles();
    // Two presses handled in one frame: the button was interactable for both.
    s.OnClick_Upgrade();
    s.OnClick_Upgrade();
    EXPECT_EQ(w.user().mGold, 100);
    EXPECT_EQ(w.user().GetObjectInfo(1001)->mLevel, 2);
    EXPECT_EQ(w.SavedGold(), 100);
}

TEST_F(UpgradePanelTest, AnAdPaidLevelTakesItsAdsEachLockingTheButtonForAMinute) {
    Character(3, 3, 3);
    HasObjectInfo& entry = *w.user().GetObjectInfo(2001);
    entry.mRemainAds = 3;
    Load();
    w.Open(eUI_Category::UI_Character);
    CollectionUI& s = w.characters();
    EXPECT_EQ(s.txtCurrency->text(), "3");
    EXPECT_EQ(SpriteOf(s.imgCurrencyIcon), "icon_ads");
    EXPECT_EQ(s.txtUpgrade->text(), "Watch to upgrade");
    EXPECT_TRUE(s.btnUpgrade->interactable());
    EXPECT_TRUE(Badges(s));

    for (int ad = 1; ad <= 3; ++ad) {
        SCOPED_TRACE(ad);
        const int saves = w.saveCount();
        w.Tap(&s.btnUpgrade->gameObject());
        // The request saves at once; nothing is paid or upgraded until the ad rewards.
        EXPECT_EQ(w.saveCount(), saves + 1);
        ASSERT_EQ(w.adsShown().size(), static_cast<size_t>(ad));
        EXPECT_EQ(w.adsShown().back(), AdsManager::shop_character_upgrade);
        EXPECT_EQ(entry.mLevel, 3);

        w.WatchAd();
        EXPECT_EQ(entry.mLastWatchingAds, w.world.platform.utcNowTicks());
        // The reward itself is saved: a crash now keeps the ad (and the level) it paid for.
        EXPECT_EQ(w.saveCount(), saves + 2);
        EXPECT_EQ(w.SavedEntries().at(0).mRemainAds, entry.mRemainAds);
        if (ad < 3) {
            EXPECT_EQ(entry.mRemainAds, 3 - ad);
            EXPECT_EQ(s.txtCurrency->text(), std::to_string(3 - ad));
            EXPECT_TRUE(s.imgUpgradeAds->gameObject().activeSelf());
            EXPECT_FALSE(s.txtUpgrade->enabled());
            EXPECT_FALSE(s.btnUpgrade->interactable());
            EXPECT_FALSE(Badges(s));
            EXPECT_EQ(s.txtUpgradeAds->text(), "01:00");
            w.Run(1.f);
            EXPECT_EQ(s.txtUpgradeAds->text(), "00:59");
            w.Run(58.f, 0.1f);
            EXPECT_TRUE(s.imgUpgradeAds->gameObject().activeSelf());
            // The check runs once a second of game time, so the lock ends at the first one after the minute.
            w.Run(2.f);
            EXPECT_FALSE(s.imgUpgradeAds->gameObject().activeSelf());
            EXPECT_TRUE(s.btnUpgrade->interactable());
            EXPECT_TRUE(Badges(s));
        }
    }
    EXPECT_EQ(entry.mLevel, 4);
    EXPECT_EQ(w.SavedEntries().at(0).mLevel, 4);
    // Row 5 costs 3 ads as well: the next level asks for its own three.
    EXPECT_EQ(entry.mRemainAds, 3);
    EXPECT_EQ(w.analytics.spends().back(), (FakeAnalyticsSdk::Spend{"Char_Name_01_Upgrade_4", "ads", 3}));
}

TEST_F(UpgradePanelTest, AnAdsRewardHeardTwiceCountsOneAd) {
    Character(3, 3, 3);
    HasObjectInfo& entry = *w.user().GetObjectInfo(2001);
    entry.mRemainAds = 3;
    Load();
    w.Open(eUI_Category::UI_Character);
    w.Tap(&w.characters().btnUpgrade->gameObject());
    ASSERT_EQ(w.adsShown().size(), 1u);
    const std::function<void()> reward = AdsManager::Instance()->adReward;  // as the panel left it
    w.WatchAd();
    EXPECT_EQ(entry.mRemainAds, 2);
    reward();  // the panel hears it again, inside the lock the first one started
    EXPECT_EQ(entry.mRemainAds, 2);
    EXPECT_EQ(entry.mLevel, 3);
}

TEST_F(UpgradePanelTest, ALastAdTimeAheadOfTheClockLocksForOneMinuteFromNow) {
    Character(3, 3, 2);
    HasObjectInfo& entry = *w.user().GetObjectInfo(2001);
    const std::int64_t now = w.world.platform.utcNowTicks();
    entry.mLastWatchingAds = now + Ticks::FromSeconds(3600);  // the clock was set back an hour
    Load();
    w.Open(eUI_Category::UI_Character);
    CollectionUI& s = w.characters();
    const std::string left = s.txtUpgradeAds->text();
    EXPECT_TRUE(left == "01:00" || left == "00:59") << left;  // the clock follows the frames
    EXPECT_FALSE(s.btnUpgrade->interactable());
    w.Run(61.f, 0.1f);
    EXPECT_TRUE(s.btnUpgrade->interactable()) << "a minute from when it was seen, not an hour and a minute";
    EXPECT_LE(entry.mLastWatchingAds, w.world.platform.utcNowTicks());
}

TEST_F(UpgradePanelTest, AnUpgradeAdThatNeverRewardsUpgradesNothing) {
    Character(3, 3, 2);
    Load();
    w.Open(eUI_Category::UI_Character);
    w.Tap(&w.characters().btnUpgrade->gameObject());
    ASSERT_EQ(w.adsShown().size(), 1u);
    w.SkipAd();
    w.Run(5.f);
    EXPECT_EQ(w.user().GetObjectInfo(2001)->mLevel, 3);
    EXPECT_TRUE(w.characters().btnUpgrade->interactable());
}

TEST_F(UpgradePanelTest, AMissingUpgradeRowBelowTheMaximumOffersNoUpgrade) {
    w.Add(CollectionWorld::Projectile(1001, 1, 1, 0));
    w.Add(CollectionWorld::Step(1, 2, 1, 1.5f, 1, 100));  // no row for level 3 of 5
    w.Own(1001, 2, true);
    Load();
    w.Open(eUI_Category::UI_Projectile);
    CollectionUI& s = w.projectiles();
    EXPECT_FALSE(s.btnUpgrade->gameObject().activeSelf());
    EXPECT_FALSE(s.txtMax->enabled());
    EXPECT_EQ(s.txtAbility->text(), "Power 11.5");
    EXPECT_TRUE(w.log.Contains("No upgrade row for level 3"));
    s.OnClick_Upgrade();
    EXPECT_EQ(w.user().GetObjectInfo(1001)->mLevel, 2);
}

}  // namespace
