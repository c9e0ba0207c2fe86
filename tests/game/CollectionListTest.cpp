// The collection screens' lists: slots made lazily from the registered templates in show order and
// reused, the four object states and the badges, equipping by a tap, the ad cooldown of a slot.
#include <gtest/gtest.h>

#include <limits>
#include "CollectionWorld.h"

#include "engine/assets/Resources.h"
#include "engine/platform/Ticks.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/run/PlayerSkin.h"
#include "game/run/Shoot.h"
#include "game/ui/CollectionSlot.h"
#include "game/ui/CollectionUI.h"
#include "game/ui/PopupUI_Purchase.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

// An image that is null or has no sprite reads as "", so a missing icon shows up as a plain
// mismatch in the comparison instead of a crash.
std::string SpriteOf(const Image* image) {
    return image && image->sprite() ? image->sprite()->name : "";
}

// Reads mDatObject without a null check, so pass it slots that have been filled, such as the
// active ones Slots returns.
std::vector<std::int32_t> Keys(const std::vector<CollectionSlot*>& slots) {
    std::vector<std::int32_t> keys;
    for (const CollectionSlot* s : slots) keys.push_back(s->mDatObject->key);
    return keys;
}

class CollectionListTest : public ::testing::Test {
protected:
    CollectionWorld w;
};

// The records go in out of order (2003 before 2002) and must come out sorted by show_order. Both
// types start at order 1, so 2001 and 1001 share a number without getting in each other's way.
// Order 4 is missing, so the record with order 5 is not reached.
TEST_F(CollectionListTest, AGapInTheShowOrdersEndsTheListAndEachScreenListsItsOwnType) {
    w.Add(CollectionWorld::Character(2001, 1, 1, 0));
    w.Add(CollectionWorld::Projectile(1001, 1, 1, 0));
    w.Add(CollectionWorld::Character(2003, 3));
    w.Add(CollectionWorld::Character(2002, 2));
    w.Add(CollectionWorld::Character(2005, 5));  // after the gap: not listed
    w.Add(CollectionWorld::Projectile(1002, 2));
    w.Load();
    w.Open(eUI_Category::UI_Character);
    EXPECT_EQ(Keys(w.Slots(w.characters())), (std::vector<std::int32_t>{2001, 2002, 2003}));
    // slotCount also counts inactive slots, which Keys cannot see, so 3 shows that no hidden slot
    // was made for 2005.
    EXPECT_EQ(w.characters().slotCount(), 3u);
    // Slots are named after their object, so scripts can find them.
    EXPECT_EQ(w.SlotOf(w.characters(), 2002)->gameObject().name(), "slot_2002");
    w.Open(eUI_Category::UI_Projectile);
    EXPECT_EQ(Keys(w.Slots(w.projectiles())), (std::vector<std::int32_t>{1001, 1002}));
}

TEST_F(CollectionListTest, SlotsAreMadeOncePerShowOrderReusedInPlaceAndHiddenWhenSurplus) {
    for (int i = 1; i <= 3; ++i) w.Add(CollectionWorld::Character(2000 + i, i));
    w.Load();
    w.Open(eUI_Category::UI_Character);
    const std::vector<CollectionSlot*> first = w.Slots(w.characters());
    ASSERT_EQ(first.size(), 3u);

    // The table grows after the scene was built, so Refresh has to read it again rather than rely
    // on a list made at load.
    w.Add(CollectionWorld::Character(2004, 4));
    w.characters().Refresh();
    const std::vector<CollectionSlot*> second = w.Slots(w.characters());
    ASSERT_EQ(second.size(), 4u);
    // Compares pointers, not keys: the first three entries must be the very same slot objects,
    // with the fourth added behind them.
    EXPECT_EQ(std::vector<CollectionSlot*>(second.begin(), second.begin() + 3), first);
    EXPECT_EQ(w.characters().slotCount(), 4u);

    // A record moved out of order shortens the list: the surplus slots stay, inactive.
    TableDataMgr::_DatObject.mArrayData[1]->show_order = 9;
    // Index 1 holds 2002, whose order goes from 2 to 9. The search now stops at the missing 2, so
    // 2003 and 2004 drop out as well although their own orders 3 and 4 did not change.
    w.characters().Refresh();
    EXPECT_EQ(Keys(w.Slots(w.characters())), (std::vector<std::int32_t>{2001}));
    EXPECT_EQ(w.characters().slotCount(), 4u);
    EXPECT_FALSE(second[3]->gameObject().activeSelf());
}

TEST_F(CollectionListTest, EachStateShowsItsBackgroundCostOrLevelAndMarks) {
    // One record for each look: 2001 equipped, 2002 not owned with a coin price, 2003 owned at
    // level 3 but not equipped, 2004 part of the way through its ads.
    w.Add(CollectionWorld::Character(2001, 1, 1, 0));
    w.Add(CollectionWorld::Character(2002, 2, 1, 1500));
    w.Add(CollectionWorld::Character(2003, 3, 2, 80));
    auto ads = CollectionWorld::Character(2004, 4, 3, 3);
    w.Add(ads);
    w.Add(CollectionWorld::Character(2005, 5, 7, 9));  // an unknown cost type
    w.Own(2001, 1, true);
    w.Own(2003, 3);
    // Having an entry in the record is not the same as owning the object: this one is not
    // unlocked. Its third value, 2, is what the price must show, although the record's cost_qty is
    // 3.
    HasObjectInfo& partly = w.user().dicHasObjectInfo.GetOrAdd(2004);
    partly = {2004, 1, 2, false, false, 0};
    w.Load();
    w.Open(eUI_Category::UI_Character);

    // The price text has two uses: a level such as "Lv. 3" for an owned object, otherwise the
    // cost, with a thousands separator as in 1500 to "1,500". The currency sprite is checked even
    // where its icon is hidden, so 2003 must carry the gem while showing its level.
    const struct {
        std::int32_t key;
        Color bg;
        const char* bgSprite;
        bool coinBoxEnabled, equipMark, currencyShown;
        const char* price;
        const char* currencySprite;
    } cases[] = {
        {2001, CollectionSlot::colBGEquip, "slot_bg_equip", false, true, false, "Lv. 1", "icon_coin"},
        {2002, CollectionSlot::colBGNormal, "slot_bg_normal", true, false, true, "1,500", "icon_coin"},
        {2003, CollectionSlot::colBGHas, "slot_bg_normal", false, false, false, "Lv. 3", "icon_gem"},
        {2004, CollectionSlot::colBGNormal, "slot_bg_normal", true, false, true, "2", "icon_ads"},
        {2005, CollectionSlot::colBGNormal, "slot_bg_normal", true, false, true, "9",
         "icon_coin"},  // template's
    };
    for (const auto& c : cases) {
        // Puts the key into each failure message, since the same checks run for five slots.
        SCOPED_TRACE(c.key);
        CollectionSlot* slot = w.SlotOf(w.characters(), c.key);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->imgBG->color(), c.bg);
        EXPECT_EQ(SpriteOf(slot->imgBG), c.bgSprite);
        EXPECT_EQ(slot->imgCoinBox->enabled(), c.coinBoxEnabled);
        EXPECT_EQ(slot->imgEquipBadge->gameObject().activeSelf(), c.equipMark);
        EXPECT_EQ(slot->currencyIconObject->activeSelf(), c.currencyShown);
        EXPECT_EQ(slot->txtPrice->text(), c.price);
        EXPECT_EQ(SpriteOf(slot->imgCurrencyIcon), c.currencySprite);
        EXPECT_EQ(SpriteOf(slot->imgMainIcon), TableDataMgr::_DatObject.GetData(c.key)->icon_resource);
    }
    // The list met the equipped slot and gave it to the panel.
    EXPECT_EQ(w.characters().mCurEquipSlot, w.SlotOf(w.characters(), 2001));
}

TEST_F(CollectionListTest, BadgesShowTheirTextAndColourOrHide) {
    // The value at index i belongs to key 2001 + i with show order i + 1, so slots[i] below
    // carries types[i].
    const int types[] = {0, 1, 2, 3, 9};
    for (int i = 0; i < 5; ++i) {
        auto r = CollectionWorld::Character(2001 + i, i + 1);
        r.badge_type = types[i];
        w.Add(r);
    }
    w.Load();
    w.Open(eUI_Category::UI_Character);
    const std::vector<CollectionSlot*> slots = w.Slots(w.characters());
    ASSERT_EQ(slots.size(), 5u);
    EXPECT_FALSE(slots[0]->eventBadge->activeSelf());
    // The expected colours come from the slot's own fields, so a restyled slot does not break the
    // test as long as each badge uses its matching colour.
    const struct {
        const char* text;
        Color color;
    } shown[] = {{"HOT", slots[1]->hotColor}, {"NEW", slots[2]->newColor}, {"EVENT", slots[3]->eventColor}};
    for (int i = 0; i < 3; ++i) {
        // Type 0 has no badge and sits at index 0, so shown[0] belongs to slots[1], shown[1] to
        // slots[2] and so on.
        CollectionSlot* slot = slots[static_cast<size_t>(i + 1)];
        EXPECT_TRUE(slot->eventBadge->activeSelf()) << i;
        EXPECT_EQ(slot->eventBadgeText->text(), shown[i].text);
        EXPECT_EQ(slot->badgeImage->color(), shown[i].color);
    }
    // An unknown badge type leaves the badge as the slot had it (the template hides it).
    EXPECT_FALSE(slots[4]->eventBadge->activeSelf());
}

TEST_F(CollectionListTest, TappingTheEquippedSlotDoesNothing) {
    w.Add(CollectionWorld::Character(2001, 1, 1, 0));
    w.Own(2001, 1, true);
    w.Load();
    w.Open(eUI_Category::UI_Character);
    // Taken once the screen is open, so that a save made while loading or opening is not blamed on
    // the tap.
    const int saves = w.saveCount();
    w.Tap(&w.SlotOf(w.characters(), 2001)->btnSlot->gameObject());
    EXPECT_EQ(w.saveCount(), saves);
    EXPECT_FALSE(UIManager::Instance()->IsActiveUI(eUI_Category::PopupUI_Purchase));
    EXPECT_TRUE(w.user().GetObjectInfo(2001)->mEquip);
}

// Equipping has to reach several places at once: both slots, the player's skin or gun, the user
// record, the panel and the save file. The test follows one tap through them all, then repeats it
// on the other screen to show that the types do not disturb each other.
TEST_F(CollectionListTest, TappingAnOwnedSlotEquipsItInPlaceOfTheOtherOfItsType) {
    auto fast = CollectionWorld::Character(2002, 2);
    // Differs from the 0.5 that Character gives by default, so the speed checks below cannot pass
    // with the value of 2001. The 7 for the projectile differs from its default 10 in the same
    // way.
    fast.ability_value = 0.25f;
    w.Add(CollectionWorld::Character(2001, 1, 1, 0));
    w.Add(fast);
    w.Add(CollectionWorld::Projectile(1001, 1, 1, 0));
    auto strong = CollectionWorld::Projectile(1002, 2);
    strong.ability_value = 7.f;
    w.Add(strong);
    w.Own(2001, 1, true);
    w.Own(2002, 1);
    w.Own(1001, 1, true);
    w.Own(1002, 1);
    w.Load();
    // The bullet is looked up by the projectile's icon name under "Object/Bullet/". Registering an
    // object of the test's own there lets the check below compare pointers.
    GameObject* bullet = GameObject::CreateTemplate(strong.icon_resource);
    Resources::RegisterTemplate("Object/Bullet/" + strong.icon_resource, bullet);

    w.Open(eUI_Category::UI_Character);
    // Both slots are fetched before the tap. The list reuses its slots, so the pointers still
    // stand for 2001 and 2002 afterwards.
    CollectionSlot* before = w.SlotOf(w.characters(), 2001);
    CollectionSlot* tapped = w.SlotOf(w.characters(), 2002);
    const int saves = w.saveCount();
    w.Tap(&tapped->btnSlot->gameObject());

    EXPECT_EQ(before->imgBG->color(), CollectionSlot::colBGHas);
    EXPECT_FALSE(before->imgEquipBadge->gameObject().activeSelf());
    EXPECT_EQ(tapped->imgBG->color(), CollectionSlot::colBGEquip);
    EXPECT_TRUE(tapped->imgEquipBadge->gameObject().activeSelf());
    // The icon names tell the two apart: 2001 gives char_02 and 2002 gives char_03.
    EXPECT_EQ(w.world.skin->sprPlayerSkin->sprite()->name, fast.icon_resource);
    // The new speed must arrive both in the running gun and in the user record.
    EXPECT_FLOAT_EQ(w.world.shoot->shootSpeed, 0.25f);
    EXPECT_FLOAT_EQ(w.user().mShootSpeed, 0.25f);
    // Taking the mark off one object and giving it to another must end in a single save, not one
    // for each.
    EXPECT_EQ(w.saveCount(), saves + 1);
    EXPECT_EQ(w.characters().mCurEquipSlot, tapped);
    EXPECT_EQ(w.characters().txtName->text(), "Rookie Rocket");  // the test objects share the name key
    EXPECT_EQ(SpriteOf(w.characters().imgEquipIcon), fast.icon_resource);
    // Read back from the file, not from memory: 2001 has lost its mark, 2002 has it, and 1001
    // keeps its own because it is of the other type.
    for (const HasObjectInfo& saved : w.SavedEntries())
        EXPECT_EQ(saved.mEquip, saved.mKey_Object == 2002 || saved.mKey_Object == 1001) << saved.mKey_Object;

    // The twin screen equips its own type and leaves the character alone.
    w.Open(eUI_Category::UI_Projectile);
    w.Tap(&w.SlotOf(w.projectiles(), 1002)->btnSlot->gameObject());
    EXPECT_EQ(w.world.shoot->bullet, bullet);
    EXPECT_EQ(w.world.shoot->shootPower, 7);
    EXPECT_TRUE(w.user().GetObjectInfo(2002)->mEquip);
    // Now 1001 gives way to 1002, while the skin checked next is still the one equipped before.
    EXPECT_FALSE(w.user().GetObjectInfo(1001)->mEquip);
    EXPECT_EQ(w.world.skin->sprPlayerSkin->sprite()->name, fast.icon_resource);
}

TEST_F(CollectionListTest, TappingAnObjectNotOwnedOffersItInThePurchasePopup) {
    w.Add(CollectionWorld::Projectile(1001, 1, 1, 0));
    w.Add(CollectionWorld::Projectile(1002, 2, 2, 60));
    w.Own(1001, 1, true);
    w.Load();
    w.Open(eUI_Category::UI_Projectile);
    w.Tap(&w.SlotOf(w.projectiles(), 1002)->btnSlot->gameObject());
    EXPECT_TRUE(UIManager::Instance()->IsActiveUI(eUI_Category::PopupUI_Purchase));
    // Checks the popup's object as well as the manager's own account of it, since the two could
    // disagree.
    EXPECT_TRUE(w.screens.purchase->activeSelf());
    EXPECT_EQ(w.purchase().mDatObject->key, 1002);
    // The popup must remember which screen it was opened from; here that is the projectile list.
    EXPECT_EQ(w.purchase().mPrevUICategory, eUI_Category::UI_Projectile);
}

TEST_F(CollectionListTest, AnAdUnlockSlotIsBlockedWithACountdownUntilItsCooldownEnds) {
    auto ads = CollectionWorld::Character(2002, 2, 3, 3);
    // The delay is in seconds. With the last ad 20 s ago, 60 - 20 leaves the 40 s expected below.
    ads.buy_delay = 60;
    auto quick = CollectionWorld::Character(2003, 3, 3, 3);
    quick.buy_delay = 0;
    w.Add(CollectionWorld::Character(2001, 1, 1, 0));
    w.Add(ads);
    w.Add(quick);
    w.Own(2001, 1, true);
    w.user().dicHasObjectInfo.GetOrAdd(2002) = {2002, 1, 2, false, false, 0};
    w.user().dicHasObjectInfo.GetOrAdd(2003) = {2003, 1, 1, false, false, 0};
    w.Load();
    // Read after Load, whose frames move the clock on, and written to the record before Open, so
    // the slots meet these times when they are first shown.
    const std::int64_t now = w.world.platform.utcNowTicks();
    w.user().GetObjectInfo(2002)->mLastWatchingAds = now - 20 * Ticks::kPerSecond;
    w.user().GetObjectInfo(2003)->mLastWatchingAds = now;
    w.Open(eUI_Category::UI_Character);

    CollectionSlot* slot = w.SlotOf(w.characters(), 2002);
    EXPECT_EQ(slot->txtPrice->text(), "2");
    EXPECT_TRUE(slot->imgBlock->gameObject().activeSelf());
    EXPECT_FALSE(slot->btnSlot->interactable());
    EXPECT_EQ(slot->txtAds->text(), "00:40");
    w.Run(1.f);
    EXPECT_EQ(slot->txtAds->text(), "00:39");
    // A tap on the cover does nothing.
    w.Tap(&slot->btnSlot->gameObject());
    EXPECT_FALSE(UIManager::Instance()->IsActiveUI(eUI_Category::PopupUI_Purchase));

    // Closed, the countdown stops with the screen; reopened, it picks up the time that passed (21 s
    // and the frames of the tap since it showed 00:40).
    UIManager::Instance()->UIOnOff(eUI_Category::UI_Projectile, w.screens.projectile);
    // The time is spent on the other screen. The remaining wait comes from the saved ad time and
    // the UTC clock, so it shrinks without the slot being visible.
    w.Run(20.f);
    w.Open(eUI_Category::UI_Character);
    // About 21.35 s have gone by since 00:40: 1 s, a tap of 0.33 s, 20 s and a few single frames.
    // That leaves 18.65 s, shown without its fraction as 00:18.
    EXPECT_EQ(slot->txtAds->text(), "00:18");
    // Stops a little more than a tenth of a second before the end, where the cover must still be
    // there; the next second passes the end.
    w.Run(18.5f);
    EXPECT_TRUE(slot->imgBlock->gameObject().activeSelf());
    w.Run(1.f);
    EXPECT_FALSE(slot->imgBlock->gameObject().activeSelf());
    EXPECT_TRUE(slot->btnSlot->interactable());

    // Without a cooldown the slot is free the moment the screen opens.
    CollectionSlot* free = w.SlotOf(w.characters(), 2003);
    // Its last ad was watched at the moment stored above, so a delay of 0 alone is what frees it.
    EXPECT_FALSE(free->imgBlock->gameObject().activeSelf());
    EXPECT_TRUE(free->btnSlot->interactable());
}

TEST_F(CollectionListTest, ASavedAdTimeFarInTheFutureBlocksWithoutOverflowing) {
    auto ads = CollectionWorld::Character(2002, 2, 3, 3);
    // Together with a last ad time at the top of the int64 range, adding this delay would pass the
    // largest value, and signed overflow is undefined in C++.
    ads.buy_delay = 2'000'000'000;
    w.Add(CollectionWorld::Character(2001, 1, 1, 0));
    w.Add(ads);
    w.Own(2001, 1, true);
    w.user().dicHasObjectInfo.GetOrAdd(2002) = {2002,  1,     2,
                                                false, false, std::numeric_limits<std::int64_t>::max()};
    w.Load();
    w.Open(eUI_Category::UI_Character);
    CollectionSlot* slot = w.SlotOf(w.characters(), 2002);
    EXPECT_TRUE(slot->imgBlock->gameObject().activeSelf());
    // The exact text is left open; what counts is that the slot is covered and still shows some
    // countdown.
    EXPECT_FALSE(slot->txtAds->text().empty());
}

}  // namespace
