/*
 * Shows one item of a collection screen and handles taps on it. Bind finds the parts of the copied
 * slot and has to run before SetData, which draws the item from its table record and the player's
 * own data. A tap then equips an unlocked item or opens the purchase popup for a locked one. The
 * screen's mCurEquipSlot links the slots, so equipping one can release the other. An item being
 * unlocked through ads also has a countdown coroutine, tied to the slot being enabled.
 */
#include "game/ui/CollectionSlot.h"

#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GUtil.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/run/GLog.h"
#include "game/ui/CollectionUI.h"
#include "game/ui/Cooldown.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/PopupUI_Purchase.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

void SetSprite(AtlasImage* image, const std::string& name) {
    if (image) image->setSpriteName(name);
}

// A part that is absent is logged with its path and returned as null rather than stopping the slot
// from working.
template <class T>
T* Part(GameObject& root, const char* path) {
    Transform* t = root.transform().Find(path);
    T* part = t ? t->gameObject().GetComponent<T>() : nullptr;
    if (!part) GLog::Log(fmt::format("[{0}] The slot has no part {1}", root.name(), path));
    return part;
}

GameObject* PartObject(GameObject& root, const char* path) {
    Transform* t = root.transform().Find(path);
    if (!t) GLog::Log(fmt::format("[{0}] The slot has no part {1}", root.name(), path));
    return t ? &t->gameObject() : nullptr;
}

// This and the helpers below skip a null part, so callers need not test for what Bind failed to
// find.
void SetActive(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
template <class T>
void SetObjectActive(T* part, bool on) {
    if (part) part->gameObject().SetActive(on);
}
template <class T>
void SetEnabled(T* part, bool on) {
    if (part) part->setEnabled(on);
}
void SetText(Text* label, std::string text) {
    if (label) label->setText(std::move(text));
}

}  // namespace

// The paths must match the names of the template's children. Call it once for a copy: each call
// adds another click listener, and a second would run OnClick twice per tap.
void CollectionSlot::Bind() {
    GameObject& root = gameObject();
    btnSlot = Part<Button>(root, "btnSlot");
    imgBG = Part<AtlasImage>(root, "btnSlot");
    imgMainIcon = Part<AtlasImage>(root, "btnSlot/MainIcon");
    imgCoinBox = Part<AtlasImage>(root, "btnSlot/CoinBox");
    currencyIconObject = PartObject(root, "btnSlot/CoinBox/Currency");
    imgCurrencyIcon = Part<AtlasImage>(root, "btnSlot/CoinBox/Currency");
    txtPrice = Part<Text>(root, "btnSlot/CoinBox/Price");
    imgEquipBadge = Part<AtlasImage>(root, "btnSlot/EquipBadge");
    eventBadge = PartObject(root, "btnSlot/Badge");
    badgeImage = Part<AtlasImage>(root, "btnSlot/Badge");
    eventBadgeText = Part<Text>(root, "btnSlot/Badge/Text");
    imgBlock = Part<AtlasImage>(root, "Block");
    txtAds = Part<Text>(root, "Block/Time");
    if (btnSlot) {
        // The copy's own slot, not the template's: the listener is added to the copy.
        ObjectRef<CollectionSlot> self(this);
        // Captures a reference that can be checked instead of a bare this, so a click arriving
        // after the slot is gone does nothing.
        btnSlot->onClick.AddListener([self] {
            if (CollectionSlot* slot = self.get()) slot->OnClick();
        });
    }
}

// Starts a countdown that SetData asked for while the slot was disabled, or that OnDisable
// stopped. Testing the handle avoids running two at once.
void CollectionSlot::OnEnable() {
    mLive = true;
    if (mNeedsCheck && !mCheckRemainTime) mCheckRemainTime = StartCoroutine(Co_CheckRemainTime());
}

void CollectionSlot::OnDisable() {
    mLive = false;
    StopCheck();
}

void CollectionSlot::StopCheck() {
    if (mCheckRemainTime) StopCoroutine(mCheckRemainTime);
    mCheckRemainTime = {};
}

// Draws one of three states: no player data shows the price, data without the unlock shows the ads
// still to watch, and an unlocked item shows its level. The old countdown is stopped first, as it
// would otherwise go on writing to a slot that now holds another item. With a null record the slot
// keeps its old look, but taps on it do nothing.
void CollectionSlot::SetData(const TData_Object* record, CollectionUI* screen) {
    StopCheck();
    mNeedsCheck = false;
    mDatObject = record;
    mParent = screen;
    UserData* user = UserData::Instance();
    mObjInfo = record && user ? user->GetObjectInfo(record->key) : nullptr;
    if (!record) return;
    gameObject().setName(fmt::format("slot_{0}", record->key));

    SetSprite(imgMainIcon, record->icon_resource);
    SetObjectActive(imgBlock, false);
    switch (record->cost_type) {
        case 1:
            SetSprite(imgCurrencyIcon, "icon_coin");
            break;
        case 2:
            SetSprite(imgCurrencyIcon, "icon_gem");
            break;
        case 3:
            SetSprite(imgCurrencyIcon, "icon_ads");
            break;
        default:
            break;  // the template's icon stays
    }

    if (mObjInfo && mObjInfo->mUnLock) {
        const bool equipped = mObjInfo->mEquip;
        if (imgBG) imgBG->setColor(equipped ? colBGEquip : colBGHas);
        SetSprite(imgBG, equipped ? equipBgIconName : normalBgIconName);
        // Disables only the box's picture, not its object: the price text is a child of the box
        // and has to stay visible to show the level.
        SetEnabled(imgCoinBox, false);
        SetObjectActive(imgEquipBadge, equipped);
        SetActive(currencyIconObject, false);
        SetText(txtPrice, fmt::format("Lv. {0}", mObjInfo->mLevel));
        // Tells the screen which slot is equipped, so the next tap on another slot knows which one
        // to release.
        if (equipped && screen) screen->SetEquipInfo(this);
    } else {
        if (imgBG) imgBG->setColor(colBGNormal);
        SetSprite(imgBG, normalBgIconName);
        SetActive(currencyIconObject, true);
        if (mObjInfo) {  // part-way through its ads
            SetText(txtPrice, NumberFormat::Grouped(mObjInfo->mRemainAds));
            // Noted even while the slot is disabled; OnEnable then starts the countdown.
            mNeedsCheck = true;
            if (mLive) mCheckRemainTime = StartCoroutine(Co_CheckRemainTime());
        } else {
            SetText(txtPrice, NumberFormat::Grouped(record->cost_qty));
        }
    }

    struct Badge {
        const char* key;
        Color color;
    };
    const Badge badges[] = {{"badge_Hot", hotColor}, {"badge_New", newColor}, {"badge_Event", eventColor}};
    if (record->badge_type == 0) {
        SetActive(eventBadge, false);
    } else if (record->badge_type >= 1 && record->badge_type <= 3) {  // any other value leaves it as it is
        // Badge types count from 1 and the array from 0: type 2 takes badges[1], "badge_New".
        const Badge& badge = badges[record->badge_type - 1];
        SetActive(eventBadge, true);
        if (badgeImage) badgeImage->setColor(badge.color);
        SetText(eventBadgeText, TableDataMgr::_DatText.GetText(badge.key));
    }
}

// Looks the player's data up again, so an unlock or a level gained since the last call shows.
void CollectionSlot::Refresh() {
    SetData(mDatObject, mParent);
}

// Blocks the slot until the delay since the last ad has passed. The end is worked out again each
// round and compared with the clock, so a late wake-up does not lengthen the wait. If the delay is
// already over, the loop ends before its first wait and the slot is freed.
Routine CollectionSlot::Co_CheckRemainTime() {
    SetObjectActive(imgBlock, true);
    if (btnSlot) btnSlot->setInteractable(false);
    while (mObjInfo && mDatObject) {
        const std::int64_t now = Cooldown::Now();
        const std::int64_t end =
            Cooldown::End(Cooldown::NotAfter(mObjInfo->mLastWatchingAds, now), mDatObject->buy_delay);
        if (end <= now) break;
        SetText(txtAds, Cooldown::Remaining(end, now));
        co_await WaitForSeconds(1.f);
    }
    SetObjectActive(imgBlock, false);
    if (btnSlot) btnSlot->setInteractable(true);
}

// The equipped slot ignores taps, and an unlocked one swaps places with it. Everything else,
// including an item part-way through its ads, goes to the purchase popup.
void CollectionSlot::OnClick() {
    if (!mParent || !mDatObject) return;
    if (mObjInfo) {
        if (mParent->mCurEquipSlot == this) return;
        if (mObjInfo->mUnLock) {
            CollectionSlot* current = mParent->mCurEquipSlot;
            // The old slot is released before Equip runs because UnEquip does not save: the save
            // at the end of Equip then stores both changes, and two items are not written as
            // equipped.
            if (current && current->mObjInfo) current->UnEquip();
            Equip();
            mParent->SetEquipInfo(this);
            return;
        }
    }
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->PopupUI_Purchase) {
        GLog::Log("[CollectionSlot] No purchase popup in the scene");
        return;
    }
    // The popup is given its item before UIOnOff is called on it.
    if (auto* popup = ui->PopupUI_Purchase->GetComponent<PopupUI_Purchase>())
        popup->SetData(mDatObject, mParent->Category());
    ui->UIOnOff(eUI_Category::PopupUI_Purchase, ui->PopupUI_Purchase);
}

// Leaves mCurEquipSlot alone; the caller has to report the change through SetEquipInfo.
void CollectionSlot::Equip() {
    if (!mObjInfo || !mDatObject) return;
    mObjInfo->mEquip = true;
    if (imgBG) imgBG->setColor(colBGEquip);
    SetObjectActive(imgEquipBadge, true);
    SetEnabled(imgCoinBox, false);
    SetSprite(imgBG, equipBgIconName);
    SetActive(currencyIconObject, false);
    if (mParent) mParent->ChangeLook(mDatObject->icon_resource);
    GUtil::ApplyAbility(*mObjInfo, mDatObject);
    if (UserData* user = UserData::Instance()) user->SaveToFile();
}

// Clears the flag and redraws the slot as owned. The player's look and ability stay as they are,
// for the Equip that follows in OnClick to replace.
void CollectionSlot::UnEquip() {
    if (!mObjInfo) return;
    mObjInfo->mEquip = false;
    if (imgBG) imgBG->setColor(colBGHas);
    SetObjectActive(imgEquipBadge, false);
    SetEnabled(imgCoinBox, false);
    SetSprite(imgBG, normalBgIconName);
    // An unlocked item shows its level in place of a price, so the currency icon returns only for
    // one still locked.
    SetActive(currencyIconObject, !mObjInfo->mUnLock);
}
