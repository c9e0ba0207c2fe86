// Every screen that pays for a rewarded ad, through the real main scene: the ad unit it asks for, and
// one ad paying once however often the reward is reported, whether the advertising manager or the
// screen's own reward action hears it twice.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "game/data/TableDataMgr.h"
#include "game/run/Shoot.h"
#include "game/run/Spawner.h"
#include "game/ui/CharacterUI.h"
#include "game/ui/CollectionUI.h"
#include "game/ui/PopupUI_Confirm.h"
#include "game/ui/PopupUI_Purchase.h"
#include "game/ui/ProjectileUI.h"
#include "game/ui/ShopUI_slot.h"

using namespace engine;

namespace {

class AdRewardsTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        ads.show = FakeAdsSdk::Show::Hold;  // each ad stays up until the test ends it
    }

    // A run in play, then its death.
    void Die(int tokens = 0) {
        gm().GameStart();
        Frame();
        if (auto* spawner = gm().spawner) spawner->CancelInvoke();
        ScoreManager::Instance()->score = 90;
        ScoreManager::Instance()->token = tokens;
        gm().EndPanelActivation();
        Frame();
    }
    ReviveUI& revive() const { return *ui().UI_Revive->GetComponent<ReviveUI>(); }
    GameOverUI& over() const { return *ui().UI_GameOver->GetComponent<GameOverUI>(); }
    PopupUI_Purchase& purchase() const { return *ui().PopupUI_Purchase->GetComponent<PopupUI_Purchase>(); }
    PopupUI_Confirm& confirm() const { return *ui().PopupUI_Confirm->GetComponent<PopupUI_Confirm>(); }
    CollectionUI& collection(eUI_Category id) const {
        return id == eUI_Category::UI_Character
                   ? static_cast<CollectionUI&>(*ui().UI_Character->GetComponent<CharacterUI>())
                   : static_cast<CollectionUI&>(*ui().UI_Projectile->GetComponent<ProjectileUI>());
    }
    // The offer of an object not owned yet, opened from its collection screen.
    void OfferObject(eUI_Category screen, std::int32_t key) {
        ui().UIOnOff(screen, screen == eUI_Category::UI_Character ? ui().UI_Character : ui().UI_Projectile);
        ui().UIOnOff(eUI_Category::PopupUI_Purchase, ui().PopupUI_Purchase);
        purchase().SetData(TableDataMgr::_DatObject.GetData(key), screen);
        Frame();
    }
    // The object owned at `level` and equipped in place of the starting one of its type, its screen open.
    void Equip(eUI_Category screen, std::int32_t key, std::uint8_t level) {
        const std::int32_t starter = screen == eUI_Category::UI_Character ? 2001 : 1001;
        user().GetObjectInfo(starter)->mEquip = false;
        user().AddObjectInfo(HasObjectInfo{key, level, 0, true, true, 0});
        ui().UIOnOff(screen, screen == eUI_Category::UI_Character ? ui().UI_Character : ui().UI_Projectile);
        Frame();
    }
    // The object's level once owned; the level it is equipped at counts from the moment it is.
    int Level(std::int32_t key) {
        const HasObjectInfo* entry = user().GetObjectInfo(key);
        return entry ? entry->mLevel : 2;
    }
    // Ads still to watch for an object not owned yet (all of them before the first).
    int AdsLeft(std::int32_t key) {
        const HasObjectInfo* entry = user().GetObjectInfo(key);
        return entry ? entry->mRemainAds : TableDataMgr::_DatObject.GetData(key)->cost_qty;
    }
};

struct PayingPath {
    const char* name;
    const std::string* unit;
    std::function<void()> ask;   // opens the offer and asks for the ad
    std::function<int()> value;  // what the reward changes
    int paid;                    // by how much one ad changes it
};

TEST_F(AdRewardsTest, EveryPayingPathAsksForItsOwnUnitAndOneAdPaysOnce) {
    const std::vector<PayingPath> paths = {
        {"free gems", &AdsManager::main_reward, [this] { ui().mainUI->OnClick_Ads(); },
         [this] { return user().mGem; }, MainUI::kFreeGems},
        {"shop entry for an ad", &AdsManager::shop_reward,
         [this] {
             ui().UIOnOff(eUI_Category::UI_Shop, ui().UI_Shop);
             Frame();
             ui().UIOnOff(eUI_Category::PopupUI_Confirm, ui().PopupUI_Confirm);
             confirm().SetData(*TableDataMgr::_DatShop.GetData(3001), eUI_Category::UI_Shop);
             confirm().OnClick_Purchase();
         },
         [this] { return user().mGem; }, 10},
        {"revive", &AdsManager::continue_reward,
         [this] {
             Die();
             revive().ReviveFree();
         },
         [] { return ReviveUI::mReviveCount; }, 1},
        {"gold x2", &AdsManager::gameover_reward,
         [this] {
             Die(37);
             revive().Next();
             Frame();
             over().OnClick_Gold2x();
         },
         [this] { return user().mGold; }, 37},
        {"character for ads", &AdsManager::shop_character,
         [this] {
             OfferObject(eUI_Category::UI_Character, 2003);
             purchase().OnClick_Purchase();
         },
         [this] { return -AdsLeft(2003); }, 1},
        {"projectile for ads", &AdsManager::shop_weapon,
         [this] {
             OfferObject(eUI_Category::UI_Projectile, 1003);
             purchase().OnClick_Purchase();
         },
         [this] { return -AdsLeft(1003); }, 1},
        // Level 3 of the sponsored series is paid by one ad, level 4 by gold.
        {"character upgrade for an ad", &AdsManager::shop_character_upgrade,
         [this] {
             Equip(eUI_Category::UI_Character, 2003, 2);
             collection(eUI_Category::UI_Character).OnClick_Upgrade();
         },
         [this] { return Level(2003); }, 1},
        {"projectile upgrade for an ad", &AdsManager::shop_weapon_upgrade,
         [this] {
             Equip(eUI_Category::UI_Projectile, 1003, 2);
             collection(eUI_Category::UI_Projectile).OnClick_Upgrade();
         },
         [this] { return Level(1003); }, 1},
    };
    for (const PayingPath& path : paths) {
        SCOPED_TRACE(path.name);
        TearDown();
        SetUp();
        for (const char* file : {"dat.bin", "dat.bin.bak"}) std::filesystem::remove(DataPath(file));
        Boot();  // a new player
        ads.rewardedShows.clear();
        const int before = path.value();
        path.ask();
        Run(0.1f);
        ASSERT_EQ(ads.rewardedShows, std::vector<std::string>{*path.unit});
        EXPECT_EQ(path.value(), before) << "nothing is paid before the reward";
        // What the screen left with the manager, as a manager that passed a second report on would run i
        const std::function<void()> reward = AdsManager::Instance()->adReward;
        ASSERT_TRUE(reward);

        ads.Close(*path.unit, true);
        Frame();
        EXPECT_EQ(path.value(), before + path.paid);
        reward();                     // the screen hears the same reward again
        ads.Close(*path.unit, true);  // and so does the manager
        Frame();
        EXPECT_EQ(path.value(), before + path.paid) << "one ad pays once";
    }
}

TEST_F(AdRewardsTest, TheManagerPaysTheRequestOfTheUnitThatRewardsOnly) {
    Boot();
    ui().mainUI->OnClick_Ads();
    Run(0.1f);
    const int gems = user().mGem;
    ads.Close(AdsManager::shop_reward, true);  // another placement's ad: not the one asked for
    Frame();
    EXPECT_EQ(user().mGem, gems);
    EXPECT_TRUE(log.Contains("[Ads] a reward of " + AdsManager::shop_reward + " while the request was for " +
                             AdsManager::main_reward));
    ads.Close(AdsManager::main_reward, true);
    Frame();
    EXPECT_EQ(user().mGem, gems + MainUI::kFreeGems);
}

TEST_F(AdRewardsTest, AnAdRevivesOnlyTheFirstDeath) {
    Boot();
    Die();
    revive().ReviveFree();
    Run(0.1f);
    const std::function<void()> reward = AdsManager::Instance()->adReward;
    ads.Close(AdsManager::continue_reward, true);
    Frame();
    ASSERT_EQ(ReviveUI::mReviveCount, 1);
    gm().EndPanelActivation();  // the second death: a revive for gems only
    Frame();
    ASSERT_TRUE(ui().IsActiveUI(eUI_Category::UI_Revive));
    reward();  // the first ad's reward heard again
    EXPECT_EQ(ReviveUI::mReviveCount, 1);
    EXPECT_TRUE(gm().gameIsOver);
    EXPECT_TRUE(ui().IsActiveUI(eUI_Category::UI_Revive));
}

TEST_F(AdRewardsTest, AShopAdPaysTheEntryItWasAskedForOnly) {
    Boot();
    ui().UIOnOff(eUI_Category::UI_Shop, ui().UI_Shop);
    Frame();
    ui().UIOnOff(eUI_Category::PopupUI_Confirm, ui().PopupUI_Confirm);
    confirm().SetData(*TableDataMgr::_DatShop.GetData(3001), eUI_Category::UI_Shop);
    confirm().OnClick_Purchase();
    Run(0.1f);
    // The popup offers another entry by the time the ad pays.
    TData_Shop other = *TableDataMgr::_DatShop.GetData(3001);
    other.key = 3999;
    other.reward_qty = 500;
    confirm().SetData(other, eUI_Category::UI_Shop);
    const int gems = user().mGem;
    ads.Close(AdsManager::shop_reward, true);
    Frame();
    EXPECT_EQ(user().mGem, gems);
    EXPECT_EQ(user().mLastWatchingFreeAds, 0) << "no cooldown started";
}

TEST_F(AdRewardsTest, GoldTwiceHeldOpenOverReplayPaysNothingToTheNextRun) {
    Boot();
    Die(20);
    revive().Next();
    Frame();
    over().OnClick_Gold2x();
    Run(0.1f);
    ASSERT_EQ(ads.rewardedShows, std::vector<std::string>{AdsManager::gameover_reward});
    const std::function<void()> late = AdsManager::Instance()->adReward;
    const int gold = user().mGold;
    over().OnClick_Replay();
    Run(4.f);
    ASSERT_TRUE(gm().playerShoot->isActiveAndEnabled()) << "the next run is in play";
    ScoreManager::Instance()->token = 5;
    ads.Close(AdsManager::gameover_reward, true);  // the ad pays during the next run
    Frame();
    EXPECT_EQ(user().mGold, gold);
    EXPECT_EQ(ScoreManager::Instance()->token, 5);
    EXPECT_FALSE(GameOverUI::sIsUsedGold2x) << "the next run keeps its own offer";

    // Or at the next run's game over: another showing of the screen.
    gm().EndPanelActivation();
    Frame();
    revive().Next();
    Frame();
    ASSERT_TRUE(over().isActiveAndEnabled());
    late();
    EXPECT_EQ(user().mGold, gold);
    EXPECT_EQ(ScoreManager::Instance()->token, 5);
    EXPECT_TRUE(over().btnGold2x->gameObject().activeSelf());
}

}  // namespace
