// The collection screens in the real main scene, at home: the tab badges of an affordable upgrade from
// the first frame on, and the screens opened by their tabs.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "engine/ui/Text.h"
#include "game/data/UserData.h"
#include "game/ui/CharacterUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/ProjectileUI.h"
#include "game/ui/UIManager.h"

using namespace engine;
using Tab = MainUI::eBottomBtn;

namespace {

TEST(CollectionHome, TheTabsShowAnAffordableUpgradeFromTheStart) {
    GameHarness h;
    h.Boot();
    h.Run(0.5f);
    // A new player's 200 gold pays the starters' first upgrades (120 and 100 gold).
    ASSERT_EQ(UserData::Instance()->mGold, 200);
    GameObject* heroes = h.Find("Bottom/Character/Badge");
    GameObject* shots = h.Find("Bottom/Egg/Badge");
    ASSERT_TRUE(heroes && shots);
    EXPECT_TRUE(heroes->activeInHierarchy());
    EXPECT_TRUE(shots->activeInHierarchy());
}

TEST(CollectionHome, TheTabsOpenTheScreensWithTheEquippedObjectsAndAnOfferCoversThem) {
    GameHarness h;
    h.Boot();
    h.Run(0.5f);
    UIManager& ui = *UIManager::Instance();
    auto tap = [&](const char* path) {
        GameObject* target = h.Find(path);
        ASSERT_NE(target, nullptr) << path;
        h.Tap(target);
        h.Run(0.3f);
    };
    tap("Bottom/Character");
    ASSERT_TRUE(ui.UI_Character->activeInHierarchy());
    auto* characters = ui.UI_Character->GetComponent<CharacterUI>();
    EXPECT_EQ(characters->txtName->text(), "Rookie Rocket");
    EXPECT_EQ(characters->slotCount(), 8u);

    tap("Bottom/Egg");
    EXPECT_FALSE(ui.UI_Character->activeInHierarchy());
    ASSERT_TRUE(ui.UI_Projectile->activeInHierarchy());
    EXPECT_EQ(ui.UI_Projectile->GetComponent<ProjectileUI>()->txtName->text(), "Pellet");

    // An offer opens over the screen and the tabs: a tap on a tab lands on the popup's dim layer.
    tap("UI_Projectile/SafeArea/Content/Grid/Slots/slot_1002/btnSlot");
    ASSERT_TRUE(ui.IsActiveUI(eUI_Category::PopupUI_Purchase));
    tap("Bottom/Character");
    EXPECT_TRUE(ui.UI_Projectile->activeInHierarchy());
    tap("PopupUI_Purchase/Panel/Close");
    EXPECT_FALSE(ui.IsActiveUI(eUI_Category::PopupUI_Purchase));
}

}  // namespace
