// Not a check: pictures of the collection screens, their panel and the purchase popup in both
// languages and two screen sizes, for people to look at after a change to the look. Run with
// --gtest_also_run_disabled_tests --gtest_filter=*Lookbook*; the PNGs go to $SKORBIT_LOOK_DIR.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "Lookbook.h"
#include "engine/platform/Ticks.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/ui/CharacterUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/PopupUI_Purchase.h"
#include "game/ui/ProjectileUI.h"
#include "game/ui/UIManager.h"

using namespace engine;
using lookbook::Dir;

namespace {

void Own(UserData& user, int key, int level, bool equip) {
    HasObjectInfo* info = user.GetObjectInfo(key);
    if (!info) {
        HasObjectInfo fresh;
        fresh.mKey_Object = key;
        user.AddObjectInfo(fresh);
        info = user.GetObjectInfo(key);
    }
    info->mLevel = static_cast<std::uint8_t>(level);
    info->mUnLock = true;
    info->mEquip = equip;
}

// A player some way into the game: characters at several states, a projectile at its maximum level.
void Collection(GameHarness& h) {
    UserData& user = *UserData::Instance();
    user.mGold = 1000;
    user.mGem = 100;
    for (auto& [key, info] : user.dicHasObjectInfo) info.mEquip = false;
    Own(user, 2001, 1, false);
    Own(user, 2002, 7, true);
    Own(user, 2004, 3, false);
    HasObjectInfo ads;
    ads.mKey_Object = 2003;
    ads.mLevel = 1;
    ads.mRemainAds = 2;
    ads.mLastWatchingAds = h.platform.utcNowTicks() - 100 * Ticks::kPerSecond;
    user.AddObjectInfo(ads);
    Own(user, 1001, 15, true);
    Own(user, 1005, 3, false);
    UIManager::Instance()->mainUI->Refresh();
}

void Shoot(GameHarness& h, const std::string& name, const std::string& lang, const std::string& size) {
    h.Run(0.4f);
    h.Save(Dir() + "coll_" + size + "_" + lang + "_" + name + ".png");
}

void Pictures(SystemLanguage language, const lookbook::Screen& screen) {
    GameHarness h(lookbook::DrawOn(screen));
    lookbook::Place(h, screen, language);
    h.Boot();
    Collection(h);
    const std::string lang = language == SystemLanguage::Korean ? "ko" : "en";
    const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
    UIManager& ui = *UIManager::Instance();
    MainUI& menu = *ui.mainUI;

    // Characters: a mid level whose next step the player cannot pay, owned, equipped, locked and
    // cooling-down slots, badges.
    menu.SendMessage("OnClick_Player");
    Shoot(h, "1_characters", lang, size);
    // Projectiles: the equipped one at its maximum level.
    menu.SendMessage("OnClick_Egg");
    Shoot(h, "2_projectiles_max", lang, size);
    // An ad-paid level just watched: the button locked with its countdown.
    UserData& user = *UserData::Instance();
    user.GetObjectInfo(1001)->mEquip = false;
    HasObjectInfo* flame = user.GetObjectInfo(1005);
    flame->mEquip = true;
    flame->mLevel = 5;
    ui.UI_Projectile->SendMessage("Refresh");
    Shoot(h, "3_projectiles_upgrade_ready", lang, size);
    HasObjectInfo* orb = user.GetObjectInfo(1003);
    if (!orb) {
        HasObjectInfo fresh;
        fresh.mKey_Object = 1003;
        user.AddObjectInfo(fresh);
        orb = user.GetObjectInfo(1003);
    }
    flame->mEquip = false;
    *orb = {1003, 2, 3, true, true, h.platform.utcNowTicks() - 15 * Ticks::kPerSecond};  // level 3 costs ads
    ui.UI_Projectile->SendMessage("Refresh");
    Shoot(h, "4_projectiles_ad_lock", lang, size);

    auto* popup = ui.PopupUI_Purchase->GetComponent<PopupUI_Purchase>();
    const struct {
        int key;
        bool character;
        const char* name;
    } offers[] = {{2007, true, "5_popup_gem_short"},
                  {1002, false, "6_popup_gold_exact"},
                  {2005, true, "7_popup_gem"},
                  {2003, true, "8_popup_ads_part_paid"}};
    for (const auto& offer : offers) {
        menu.SendMessage(offer.character ? "OnClick_Player" : "OnClick_Egg");
        popup->SetData(TableDataMgr::_DatObject.GetData(offer.key),
                       offer.character ? eUI_Category::UI_Character : eUI_Category::UI_Projectile);
        ui.UIOnOff(eUI_Category::PopupUI_Purchase, ui.PopupUI_Purchase);
        Shoot(h, offer.name, lang, size);
        popup->OnClick_Close();
    }
}

TEST(DISABLED_Lookbook, CollectionsEnglish) {
    Pictures(SystemLanguage::English, lookbook::kWindow);
}
TEST(DISABLED_Lookbook, CollectionsKorean) {
    Pictures(SystemLanguage::Korean, lookbook::kWindow);
}
TEST(DISABLED_Lookbook, CollectionsTallSafeArea) {
    Pictures(SystemLanguage::English, lookbook::kTallPhone);
    Pictures(SystemLanguage::Korean, lookbook::kTallPhone);
}

}  // namespace
