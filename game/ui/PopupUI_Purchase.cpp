/*
 * Offers one object for gold, gems or a number of watched ads, and makes the player its owner.
 * SetData keeps a pointer to the record and shows its price; OnClick_Purchase either takes the
 * cost and calls RewardObject at once, or asks for an ad whose reward returns through CB_Ads.
 * RewardObject expects the cost to be settled, and it alone changes the ownership entry, equips
 * the object and saves. The screen the popup was opened from, kept in mPrevUICategory, decides the
 * ad unit, the achievement and which list is refreshed.
 */
#include "game/ui/PopupUI_Purchase.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GUtil.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/run/GLog.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerSkin.h"
#include "game/services/AdsManager.h"
#include "game/services/FcmMgr.h"
#include "game/ui/CharacterUI.h"
#include "game/ui/Cooldown.h"
#include "game/ui/MainUI.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/ProjectileUI.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

void SetSprite(AtlasImage* image, const std::string& name) {
    if (image) image->setSpriteName(name);
}

constexpr Color kCanPay = Color::white();
constexpr Color kCannotPay{1.f, 0.36f, 0.36f, 1.f};

std::string Txt(const char* key) {
    return TableDataMgr::_DatText.GetText(key);
}

void Spend(const std::string& itemName, const char* currency, std::int64_t amount) {
    if (FcmMgr* fcm = FcmMgr::Instance()) fcm->SpendVirtualCurrency(itemName, currency, amount);
}

// The ads still to watch after the first of `adCount`, as the entry's 8-bit count holds them.
std::uint8_t RemainingAfterFirst(std::int32_t adCount) {
    // Clamped before the cast, which alone would wrap: 3 gives 2, 1 gives 0, 0 also gives 0
    // instead of 255, and 300 gives 255. The 64-bit subtraction keeps the smallest 32-bit count
    // from overflowing.
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(std::int64_t{adCount} - 1, 0, 255));
}

}  // namespace

// The record is not copied, so it must stay alive while the popup can use it. A null record leaves
// the widgets as they were, and later taps do nothing.
void PopupUI_Purchase::SetData(const TData_Object* record, eUI_Category prevUI) {
    mDatObject = record;
    mObjectInfo = nullptr;
    mPrevUICategory = prevUI;
    if (!record) return;

    SetSprite(imgIcon, record->icon_resource);
    if (txtName) txtName->setText(TableDataMgr::_DatText.GetText(record->Name_TextKey));
    if (txtMaxLv) txtMaxLv->setText(fmt::format("{0} {1}", Txt("Max_Level"), record->max_level));
    if (txtAbility) {
        // Type 2 shows the reciprocal of its ability value: 0.4 reads as 2.5, and 2 as ".5", since
        // "#.#" forces no integer digit. Zero is mapped to infinity explicitly, avoiding the
        // division.
        if (record->type == 2) {
            const float rate = record->ability_value == 0.f ? std::numeric_limits<float>::infinity()
                                                            : 1.f / record->ability_value;
            txtAbility->setText(
                fmt::format("{0} {1}", Txt("Text_Speed"), NumberFormat::CustomSingle(rate, "#.#")));
        } else {
            txtAbility->setText(
                fmt::format("{0} {1}", Txt("Text_Power"), NumberFormat::Plain(record->ability_value)));
        }
    }
    if (txtCurrency) txtCurrency->setText(NumberFormat::Grouped(record->cost_qty));
    if (txtPurchase) txtPurchase->setText(Txt(record->cost_type == 3 ? "Purchase_Watch_Ad" : "Purchase_Buy"));

    UserData* user = UserData::Instance();
    // Without user data the balance counts as 0, which disables the button for any price above 0.
    auto byBalance = [&](std::int32_t balance, const char* icon) {
        const bool canPay = balance >= record->cost_qty;
        if (btnPurchase) btnPurchase->setInteractable(canPay);
        if (txtCurrency) txtCurrency->setColor(canPay ? kCanPay : kCannotPay);
        SetSprite(imgCurrency, icon);
    };
    switch (record->cost_type) {
        case 1:
            byBalance(user ? user->mGold : 0, "icon_coin");
            break;
        case 2:
            byBalance(user ? user->mGem : 0, "icon_gem");
            break;
        case 3:
            // Watching needs no balance, so the button is enabled whatever the player owns.
            if (btnPurchase) btnPurchase->setInteractable(true);
            if (txtCurrency) txtCurrency->setColor(kCanPay);
            SetSprite(imgCurrency, "icon_ads");
            mObjectInfo = user ? user->GetObjectInfo(record->key) : nullptr;
            // Once the first ad is watched, the count left replaces the full number: 3 becomes 2.
            // Before that there is no entry and cost_qty stays.
            if (mObjectInfo && mObjectInfo->mRemainAds != 0 && txtCurrency)
                txtCurrency->setText(NumberFormat::Grouped(mObjectInfo->mRemainAds));
            break;
        default:
            break;
    }
}

// Having an entry is not ownership: an ad-paid object gets one with its first ad, and only mUnLock
// marks it as obtained.
bool PopupUI_Purchase::AlreadyObtained() const {
    UserData* user = UserData::Instance();
    const HasObjectInfo* entry = user && mDatObject ? user->GetObjectInfo(mDatObject->key) : nullptr;
    if (!entry || !entry->mUnLock) return false;
    GLog::Log(fmt::format("[PopupUI_Purchase] {0} is owned already", mDatObject->key));
    return true;
}

void PopupUI_Purchase::OnClick_Purchase() {
    UserData* user = UserData::Instance();
    // A second tap after a completed gold or gem purchase stops here, because RewardObject has
    // already unlocked the object.
    if (!mDatObject || !user || AlreadyObtained()) return;
    const TData_Object& record = *mDatObject;
    // The button is only interactable while the player can pay, but a second tap can arrive before
    // the popup closes: the balance is checked again here, when the cost is taken.
    auto canPay = [&](std::int32_t balance, const char* currency) {
        // The test for a negative cost matters because the callers negate it, which would
        // otherwise add currency.
        if (record.cost_qty >= 0 && balance >= record.cost_qty) return true;
        GLog::Log(fmt::format("[PopupUI_Purchase] Cannot pay {0} {1} with {2}", record.cost_qty, currency,
                              balance));
        return false;
    };
    switch (record.cost_type) {
        case 1:
            if (!canPay(user->mGold, "gold")) return;
            // Taken before RewardObject, whose save at the end then includes the payment.
            user->AddGold(-record.cost_qty);
            Spend(record.Name_TextKey, "gold", record.cost_qty);
            RewardObject();
            OnClick_Close();
            break;
        case 2:
            if (!canPay(user->mGem, "gem")) return;
            user->AddGem(-record.cost_qty);
            Spend(record.Name_TextKey, "gem", record.cost_qty);
            RewardObject();
            OnClick_Close();
            break;
        case 3: {
            // A pointer, so that null can mean no ad unit: opened from any other screen, the tap
            // ends without an ad.
            const std::string* unit =
                mPrevUICategory == eUI_Category::UI_Character    ? &AdsManager::shop_character
                : mPrevUICategory == eUI_Category::UI_Projectile ? &AdsManager::shop_weapon
                                                                 : nullptr;
            AdsManager* ads = AdsManager::Instance();
            if (!unit) return;
            if (!ads) {
                GLog::Log("[PopupUI_Purchase] No advertising manager: no ad for the object");
                return;
            }
            // The reward may come after this popup is gone (a scene reload): it then does nothing.
            ObjectRef<PopupUI_Purchase> self(this);
            // The key and the remaining count are captured when the ad is requested, so CB_Ads can
            // tell whether the offer has moved on since.
            ads->ShowRewarded(
                [self, key = record.key, remain = RemainAds()] {
                    if (PopupUI_Purchase* popup = self.get()) popup->CB_Ads(key, remain);
                },
                *unit);
            break;
        }
        default:
            break;
    }
}

// Returns -1 when there is no entry, a value the 8-bit count can never hold, so an offer not yet
// begun differs from one with 0 ads left.
int PopupUI_Purchase::RemainAds() const {
    UserData* user = UserData::Instance();
    const HasObjectInfo* entry = user && mDatObject ? user->GetObjectInfo(mDatObject->key) : nullptr;
    return entry ? entry->mRemainAds : -1;
}

// For an object costing 3 ads, the first request carries -1 and its reward creates an entry with 2
// left. The same reward reported again still carries -1, no longer matches 2, and is ignored; the
// next request carries 2.
void PopupUI_Purchase::CB_Ads(std::int32_t key, int remainAds) {
    if (!mDatObject || AlreadyObtained()) return;
    // One ad counts one step of the offer it was asked for: the same object with the same ads left. A
    // reward reported twice (or one for an offer since changed) counts nothing.
    if (mDatObject->key != key || mDatObject->cost_type != 3 || RemainAds() != remainAds) {
        GLog::Log(
            fmt::format("[PopupUI_Purchase] An ad's reward for {0} is no longer on offer: ignored", key));
        return;
    }
    Spend(mDatObject->Name_TextKey, "ads", mDatObject->cost_qty);
    RewardObject();
    OnClick_Close();
}

void PopupUI_Purchase::OnClick_Close() {
    if (UIManager* ui = UIManager::Instance()) ui->DeActiveUI(eUI_Category::PopupUI_Purchase, &gameObject());
}

// Grants one step of the purchase. Paid with gold or gems, a new object is unlocked at once; at 3
// ads it takes three calls, leaving 2, 1 and then 0, and the last one unlocks it.
void PopupUI_Purchase::RewardObject() {
    UserData* user = UserData::Instance();
    if (!mDatObject || !user) return;
    const TData_Object& record = *mDatObject;
    const std::int64_t now = Cooldown::Now();

    bool obtained = false;
    HasObjectInfo* entry = user->GetObjectInfo(record.key);
    if (entry) {  // an ad-paid object part-way through its ads
        entry->mRemainAds = static_cast<std::uint8_t>(entry->mRemainAds - 1);
        if (!entry->mUnLock && entry->mRemainAds == 0) {
            entry->mUnLock = entry->mEquip = true;
            obtained = true;
        }
        entry->mLastWatchingAds = now;
    } else {
        HasObjectInfo info;
        info.mKey_Object = record.key;
        info.mLevel = 1;
        if (record.cost_type == 3) {
            info.mRemainAds = RemainingAfterFirst(record.cost_qty);
            info.mLastWatchingAds = now;
            obtained = info.mRemainAds == 0;
        } else {
            obtained = true;
        }
        info.mUnLock = info.mEquip = obtained;
        user->AddObjectInfo(info);
        // Looked up again because info is a local variable, while the steps below must work on the
        // entry the user data holds.
        entry = user->GetObjectInfo(record.key);
    }

    // Runs only on the step that unlocks the object; earlier ads change just the count and the
    // time.
    if (obtained && entry) {
        // Keeps one equipped object per type: the new one is skipped by its address, and the first
        // other equipped one of the same type is taken off. Stopping there relies on at most one
        // having been equipped before.
        for (auto& [key, other] : user->dicHasObjectInfo) {
            if (&other == entry || !other.mEquip) continue;
            const TData_Object* otherRecord = TableDataMgr::_DatObject.GetData(key);
            if (!otherRecord || otherRecord->type != record.type) continue;
            other.mEquip = false;
            break;
        }
        if (GameManager* gm = GameManager::Instance(); gm && gm->playerSkin) {
            // The icon's resource name also selects the skin: type 1 changes the bullet, and other
            // types change the player.
            if (record.type == 1)
                gm->playerSkin->ChangeBulletSkin(record.icon_resource);
            else
                gm->playerSkin->ChangePlayerSkin(record.icon_resource);
        }
        GUtil::ApplyAbility(*entry, &record);
        if (mPrevUICategory == eUI_Category::UI_Projectile)
            GUtil::RecordAchieve(eAchieve_Type::Collection_Egg, 1);
        else if (mPrevUICategory == eUI_Category::UI_Character)
            GUtil::RecordAchieve(eAchieve_Type::Collection_Character, 1);
    }

    // Refreshed only after the entry and the equipment have changed, so the list the player
    // returns to shows the new state.
    if (UIManager* ui = UIManager::Instance()) {
        if (mPrevUICategory == eUI_Category::UI_Projectile && ui->UI_Projectile) {
            if (auto* screen = ui->UI_Projectile->GetComponent<ProjectileUI>()) screen->Refresh();
        } else if (mPrevUICategory == eUI_Category::UI_Character && ui->UI_Character) {
            if (auto* screen = ui->UI_Character->GetComponent<CharacterUI>()) screen->Refresh();
        }
    }
    // Saved once, after all changes, so the file holds the cost, the entry and the swapped
    // equipment together.
    user->SaveToFile();
    if (UIManager* ui = UIManager::Instance(); ui && ui->mainUI) ui->mainUI->Refresh();
}
