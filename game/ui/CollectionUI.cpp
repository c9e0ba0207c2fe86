/*
 * Fills a grid of slots from the object table and runs the panel that shows the equipped object
 * and sells its next level for gold, gems or watched ads. Refresh hands the records to the slots;
 * SetEquipInfo fills the panel for one slot and keeps that slot, its record and the next level's
 * row. OnClick_Upgrade and CB_Ads work from these kept pointers, so SetEquipInfo has to run before
 * anything can be bought. A coroutine counts down the lock after an ad and is stopped when the
 * screen is disabled.
 */
#include "game/ui/CollectionUI.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GUtil.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/run/GLog.h"
#include "game/services/AdsManager.h"
#include "game/services/AudioManager.h"
#include "game/ui/CollectionSlot.h"
#include "game/ui/Cooldown.h"
#include "game/ui/MainUI.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

void SetSprite(AtlasImage* image, const std::string& name) {
    if (image) image->setSpriteName(name);
}

constexpr std::int64_t kAdLockSeconds = 60;
// The colours of an upgrade cost the player can and cannot pay.
constexpr Color kCanPay = Color::white();
constexpr Color kCannotPay{1.f, 0.36f, 0.36f, 1.f};

template <class T>
void SetObjectActive(T* part, bool on) {
    if (part) part->gameObject().SetActive(on);
}
template <class T>
void SetEnabled(T* part, bool on) {
    if (part) part->setEnabled(on);
}
void SetInteractable(Button* button, bool on) {
    if (button) button->setInteractable(on);
}

// The width of a rectangle as laid out; before its first layout (a screen that has never been open) a
// fixed-size element's own size.
float MeasuredWidth(const RectTransform* rect) {
    if (!rect) return 0.f;
    const float laidOut = rect->rect().width;
    if (laidOut > 0.f) return laidOut;
    // With equal x anchors sizeDelta.x is the width itself. A stretched element's sizeDelta.x is
    // relative to its parent, so it gives no width and 0 is returned.
    return rect->anchorMin.x == rect->anchorMax.x ? rect->sizeDelta.x : 0.f;
}

}  // namespace

void CollectionUI::OnEnable() {
    // Set before Refresh, because SetEquipInfo starts the ad countdown only when mLive is true.
    mLive = true;
    Refresh();
}

void CollectionUI::OnDisable() {
    mLive = false;
    StopCheck();
}

CollectionSlot* CollectionUI::slotAt(std::size_t index) const {
    return lstSlot[index];
}

// Scans the table from its start on each call, so of two records with the same type and show order
// the earlier one wins. The table keeps ownership of the record.
const TData_Object* CollectionUI::GetTableData(int sort) const {
    for (const auto& record : TableDataMgr::_DatObject.mArrayData)
        if (record->type == ObjectType() && record->show_order == sort) return record.get();
    return nullptr;
}

void CollectionUI::Refresh() {
    // Measured before the slots get their data, since the panel they lead to sizes its level bar
    // from this width.
    mSlideParentWidth = MeasuredWidth(slideParentTransfrom);
    if (!mParentSlot) {
        GLog::Log("[" + gameObject().name() + "] No slot container");
        return;
    }
    // The count covers every object type, so it is only an upper bound. With 10 records, 4 of them
    // of this type at orders 1 to 4, the fifth lookup finds nothing and the loop ends with i at 4.
    const std::size_t total = TableDataMgr::_DatObject.mArrayData.size();
    std::size_t i = 0;
    for (; i < total; ++i) {
        const TData_Object* record = GetTableData(static_cast<int>(i + 1));
        if (!record) break;  // a gap in the show orders ends the list
        CollectionSlot* slot = lstSlot.At(i, SlotTemplatePath(), mParentSlot);
        if (!slot) break;
        slot->SetData(record, this);
        slot->gameObject().SetActive(true);
    }
    lstSlot.HideFrom(i);
}

void CollectionUI::StopCheck() {
    if (mCheckRemainTime) StopCoroutine(mCheckRemainTime);
    mCheckRemainTime = {};
}

void CollectionUI::SetBadges(bool on) {
    if (badgeObject) badgeObject->SetActive(on);
    if (menuBadgeObject) menuBadgeObject->SetActive(on);
}

void CollectionUI::SetEquipInfo(CollectionSlot* slot) {
    // Stopping the countdown during its wait skips the lines at its end, so the ad overlay, the
    // label and the button are put back here.
    StopCheck();
    SetObjectActive(imgUpgradeAds, false);
    SetEnabled(txtUpgrade, true);
    SetInteractable(btnUpgrade, true);

    mCurEquipSlot = slot;
    HasObjectInfo* entry = slot ? slot->mObjInfo : nullptr;
    mDatObject = entry ? TableDataMgr::_DatObject.GetData(entry->mKey_Object) : nullptr;
    // Both rows are cleared before any early return. OnClick_Upgrade then finds no next row and
    // does nothing, instead of charging for the object shown before.
    mDatObjectEnchant = nullptr;
    mDatObjectEnchantNext = nullptr;
    if (!mDatObject) {
        GLog::Log("[" + gameObject().name() + "] The equipped slot has no owned object with a record");
        return;
    }
    const TData_Object& record = *mDatObject;

    float stack = 0.f;
    if (entry->mLevel > 1) {
        mDatObjectEnchant =
            TableDataMgr::_DatObjectEnchant.GetData(record.enchant_cost_type, entry->mLevel, record.type);
        if (mDatObjectEnchant) stack = mDatObjectEnchant->ability_stack;
    }
    if (txtMaxLv) txtMaxLv->setText(fmt::format("Lv.{0} / {1}", entry->mLevel, record.max_level));
    if (slideTransform) {
        // A level above the table's maximum (an older table) keeps the bar full, never beyond.
        const float filled =
            record.max_level == 0 ? 1.f : std::min(1.f, static_cast<float>(entry->mLevel) / record.max_level);
        // A track 200 wide at level 5 of 10 gives 200 * 0.5 - 8 = 92. At level 1 of 50 the result
        // would be 4 - 8, so it is held at 0.
        slideTransform->sizeDelta.x = std::max(0.f, mSlideParentWidth * filled - 8.f);
    }
    if (txtName) txtName->setText(TableDataMgr::_DatText.GetText(record.Name_TextKey));
    SetSprite(imgEquipIcon, record.icon_resource);

    const std::string label = TableDataMgr::_DatText.GetText(StatLabelKey());
    // A level at or above the maximum leaves mDatObjectEnchantNext null, which is what makes
    // OnClick_Upgrade do nothing.
    if (entry->mLevel >= record.max_level) {
        ShowAsMaximum(label, stack);
        // Has to follow ShowAsMaximum, which switches this label off for its other caller.
        SetEnabled(txtMax, true);
        return;
    }
    mDatObjectEnchantNext =
        TableDataMgr::_DatObjectEnchant.GetData(record.enchant_cost_type, entry->mLevel + 1, record.type);
    if (!mDatObjectEnchantNext) {
        // A table without the next level's row: nothing to buy, but not shown as the maximum either.
        GLog::Log(fmt::format("[{0}] No upgrade row for level {1} of {2}", gameObject().name(),
                              entry->mLevel + 1, record.key));
        ShowAsMaximum(label, stack);
        return;
    }
    const TData_Object_Enchant& next = *mDatObjectEnchantNext;
    const float nextStack = next.ability_stack;
    if (txtUpgrade)
        txtUpgrade->setText(
            TableDataMgr::_DatText.GetText(next.cost_type == 3 ? "Upgrade_Watch_Ad" : "Upgrade_Button"));
    if (txtAbility) txtAbility->setText(StatLine(label, record, stack, &nextStack));
    if (txtCurrency) txtCurrency->setText(NumberFormat::Grouped(next.cost_qty));

    UserData* user = UserData::Instance();
    auto byBalance = [&](std::int32_t balance, const char* icon) {
        const bool canPay = balance >= next.cost_qty;
        SetInteractable(btnUpgrade, canPay);
        SetBadges(canPay);
        if (txtCurrency) txtCurrency->setColor(canPay ? kCanPay : kCannotPay);
        SetSprite(imgCurrencyIcon, icon);
    };
    switch (next.cost_type) {
        case 1:
            byBalance(user ? user->mGold : 0, "icon_coin");
            break;
        case 2:
            byBalance(user ? user->mGem : 0, "icon_gem");
            break;
        case 3:
            StopCheck();
            if (mLive) mCheckRemainTime = StartCoroutine(Co_CheckRemainTime());
            // Set here as well as in the coroutine, because a closed screen starts no coroutine
            // and its badge in the main menu still has to be right.
            SetBadges(!AdLocked(*entry));
            if (txtCurrency) {
                txtCurrency->setText(NumberFormat::Grouped(entry->mRemainAds));
                txtCurrency->setColor(kCanPay);
            }
            SetSprite(imgCurrencyIcon, "icon_ads");
            break;
        default:
            break;
    }
    if (btnUpgrade) btnUpgrade->gameObject().SetActive(true);
    SetEnabled(txtCurrency, true);
    SetEnabled(imgCurrencyIcon, true);
    SetEnabled(txtMax, false);
}

void CollectionUI::ShowAsMaximum(const std::string& label, float stack) {
    if (txtAbility && mDatObject) txtAbility->setText(StatLine(label, *mDatObject, stack, nullptr));
    SetBadges(false);
    if (btnUpgrade) btnUpgrade->gameObject().SetActive(false);
    SetEnabled(txtCurrency, false);
    SetEnabled(imgCurrencyIcon, false);
    SetEnabled(txtMax, false);
}

// Gold and gem upgrades finish within this call, while an ad upgrade only asks for the ad here and
// is settled later in CB_Ads. The early returns leave the balance and the save file untouched.
void CollectionUI::OnClick_Upgrade() {
    if (!mDatObjectEnchantNext || !mDatObject) return;
    HasObjectInfo* entry = mCurEquipSlot ? mCurEquipSlot->mObjInfo : nullptr;
    UserData* user = UserData::Instance();
    if (!entry || !user) return;
    const TData_Object_Enchant& next = *mDatObjectEnchantNext;
    // The button is only interactable while the player can pay, but a second tap can arrive before
    // the refresh: the balance is checked again here, when the cost is taken.
    auto canPay = [&](std::int32_t balance, const char* currency) {
        // A negative cost is refused too: any balance from 0 up would cover it, and taking it with
        // a minus sign would turn the payment into a gift.
        if (next.cost_qty >= 0 && balance >= next.cost_qty) return true;
        GLog::Log(fmt::format("[{0}] Not enough {1} for the upgrade: {2} of {3}", gameObject().name(),
                              currency, balance, next.cost_qty));
        return false;
    };
    switch (next.cost_type) {
        case 1:
            if (!canPay(user->mGold, "gold")) return;
            user->AddGold(-next.cost_qty);
            GUtil::UpgradeObject(*entry, mDatObject, "gold");
            break;
        case 2:
            if (!canPay(user->mGem, "gem")) return;
            user->AddGem(-next.cost_qty);
            GUtil::UpgradeObject(*entry, mDatObject, "gem");
            break;
        case 3: {
            AdsManager* ads = AdsManager::Instance();
            if (!ads) {
                GLog::Log("[" + gameObject().name() + "] No advertising manager: no ad for the upgrade");
                break;
            }
            // The reward may come after this screen is gone (a scene reload): it then does nothing.
            ObjectRef<CollectionUI> self(this);
            // Key and level are copied now, because the entry may have changed by the time the
            // reward comes. CB_Ads compares these copies with what the panel then holds.
            ads->ShowRewarded(
                [self, key = entry->mKey_Object, level = entry->mLevel] {
                    if (CollectionUI* screen = self.get()) screen->CB_Ads(key, level);
                },
                UpgradeAdUnit());
            break;
        }
        default:
            break;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->Upgrade();
    user->SaveToFile();
    if (mCurEquipSlot) mCurEquipSlot->Refresh();
    if (UIManager* ui = UIManager::Instance(); ui && ui->mainUI) ui->mainUI->Refresh();
}

// The lock is over at the very moment its end is reached: 59 seconds after the last ad it still
// holds, at 60 it does not. The entry is not const because NotAfter may pull a stored time from
// the future back to now.
bool CollectionUI::AdLocked(HasObjectInfo& entry) {
    const std::int64_t now = Cooldown::Now();
    return Cooldown::End(Cooldown::NotAfter(entry.mLastWatchingAds, now), kAdLockSeconds) > now;
}

void CollectionUI::CB_Ads(std::int32_t key, std::uint8_t level) {
    HasObjectInfo* entry = mCurEquipSlot ? mCurEquipSlot->mObjInfo : nullptr;
    // The reward pays for what the panel offered when the ad was asked for: the same object at the same
    // level, whose next level is still paid by ads, and no ad already paid for it within the lock. A
    // reward reported twice, or late, raises nothing it did not pay for.
    const bool offered = entry && mDatObject && entry->mKey_Object == key && entry->mLevel == level &&
                         mDatObjectEnchantNext && mDatObjectEnchantNext->cost_type == 3 && !AdLocked(*entry);
    if (!offered) {
        GLog::Log(fmt::format("[{0}] An ad's reward for level {1} of {2} is no longer on offer: ignored",
                              gameObject().name(), level, key));
        return;
    }
    // Starts the lock first, so a second report of the same reward fails the AdLocked test above.
    entry->mLastWatchingAds = Cooldown::Now();
    // With 2 ads left, the first reward lowers the count to 1 and the second to 0, which raises
    // the level. A count already at 0 raises it with this one ad.
    if (entry->mRemainAds > 0) {
        --entry->mRemainAds;
        if (entry->mRemainAds == 0) GUtil::UpgradeObject(*entry, mDatObject, "ads");
    } else {
        GUtil::UpgradeObject(*entry, mDatObject, "ads");
    }
    // Saved at once, so a paid level (or ad) is never lost to a crash before the next save.
    if (UserData* user = UserData::Instance()) user->SaveToFile();
    mCurEquipSlot->Refresh();
}

Routine CollectionUI::Co_CheckRemainTime() {
    HasObjectInfo* entry = mCurEquipSlot ? mCurEquipSlot->mObjInfo : nullptr;
    while (entry) {
        // The time left is taken from the clock on each pass instead of counted down, so a wait
        // longer than a second does not stretch the lock.
        const std::int64_t now = Cooldown::Now();
        const std::int64_t end =
            Cooldown::End(Cooldown::NotAfter(entry->mLastWatchingAds, now), kAdLockSeconds);
        if (end <= now) break;
        SetObjectActive(imgUpgradeAds, true);
        SetEnabled(txtUpgrade, false);
        SetBadges(false);
        if (txtUpgradeAds) txtUpgradeAds->setText(Cooldown::Remaining(end, now));
        SetInteractable(btnUpgrade, false);
        co_await WaitForSeconds(1.f);
    }
    SetBadges(true);
    SetObjectActive(imgUpgradeAds, false);
    SetEnabled(txtUpgrade, true);
    SetInteractable(btnUpgrade, true);
}
