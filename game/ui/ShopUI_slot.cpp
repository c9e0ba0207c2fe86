/*
 * Fills one shop entry from its table record and keeps an ad-paid entry blocked while the shared
 * cooldown runs. SetData may arrive while the slot is off screen, so the badges are set there
 * directly, while the countdown routine starts from SetData or from OnEnable, whichever finds the
 * slot both filled and on screen. The routine reads the stored record and the clock anew at each
 * step. A tap buys nothing here; it hands the record to the confirm popup.
 */
#include "game/ui/ShopUI_slot.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/platform/Application.h"
#include "engine/platform/Ticks.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/GUtil.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/services/StoreManager.h"
#include "game/ui/AtlasImage.h"
#include "game/ui/Cooldown.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/PopupUI_Confirm.h"
#include "game/ui/ShopUI.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

// The path is relative to `root`. A missing child or component gives nullptr, which is why the
// code below tests a part before using it.
template <class T>
T* Part(GameObject& root, const char* path) {
    Transform* t = root.transform().Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

GameObject* PartObject(GameObject& root, const char* path) {
    Transform* t = root.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

void ShopUI_slot::Awake() {
    Bind();
}

void ShopUI_slot::OnEnable() {
    mOnScreen = true;
    // A slot set up while its screen was opening (active, but not yet running) counts down from here.
    if (!mRemainTime) StartRemainTime();
}

void ShopUI_slot::OnDisable() {
    mOnScreen = false;
    // Clearing the handle as well lets the next OnEnable see that no countdown is running and
    // start a new one.
    mRemainTime = {};  // going inactive stops the routine
}

// mParent stays null until SetData has run, so a slot enabled before it has a record starts
// nothing. An entry that is ready already may start the routine too; its first pass finds no time
// left and unblocks the slot.
void ShopUI_slot::StartRemainTime() {
    if (mOnScreen && mParent && mDatShop.cost_type == 3) mRemainTime = StartCoroutine(Co_CheckRemainTime());
}

void ShopUI_slot::Bind() {
    GameObject& self = gameObject();
    // Comparing with the own object, not a plain flag, makes a copy bind again even if it carries
    // the template's value. Further calls from Awake or SetData return here and leave the parts
    // and the listener alone.
    if (mBoundTo == &self) return;
    mBoundTo = &self;
    btnSlot = Part<Button>(self, "btnSlot");
    imgMainIcon = Part<AtlasImage>(self, "btnSlot/Icon");
    currencyIconObject = PartObject(self, "btnSlot/Price/Currency");
    imgCurrencyIcon = Part<AtlasImage>(self, "btnSlot/Price/Currency");
    txtPrice = Part<Text>(self, "btnSlot/Price/Label");
    txtName = Part<Text>(self, "btnSlot/Name");
    imgBlock = Part<AtlasImage>(self, "Block");
    txtAds = Part<Text>(self, "Block/Countdown");
    badge = PartObject(self, "btnSlot/ReadyBadge");
    eventBadge = PartObject(self, "btnSlot/EventBadge");
    badgeImage = Part<AtlasImage>(self, "btnSlot/EventBadge");
    eventBadgeText = Part<Text>(self, "btnSlot/EventBadge/Label");
    bonusIcon = PartObject(self, "btnSlot/Bonus");
    bonusText = Part<Text>(self, "btnSlot/Bonus/Label");
    if (btnSlot) {
        // The template's listener names the template; a copy answers its own taps.
        btnSlot->onClick.RemoveAllListeners();
        // The listener holds a reference that turns null with the slot, so a late tap cannot reach
        // a destroyed one.
        ObjectRef<ShopUI_slot> me(this);
        btnSlot->onClick.AddListener([me] {
            if (ShopUI_slot* slot = me.get()) slot->OnClick();
        });
    }
}

// Works in ticks; only the delay comes in seconds. With a delay of 300 s and the last ad 120 s
// ago, 180 s worth of ticks remain; after 300 s or more the result is 0. A negative delay counts
// as 0, so the entry is ready at once, and a negative last time counts as 0.
std::int64_t ShopUI_slot::RemainTicks(std::int64_t lastWatching, std::int32_t buyDelaySeconds,
                                      std::int64_t now) {
    const std::int64_t delay = std::max<std::int64_t>(0, buyDelaySeconds) * Ticks::kPerSecond;
    const std::int64_t since = lastWatching > now ? 0 : now - std::max<std::int64_t>(lastWatching, 0);
    return since >= delay ? 0 : delay - since;
}

std::int64_t ShopUI_slot::RemainTicksNow(UserData& user, std::int32_t buyDelaySeconds) {
    // The clock is read once, so the correction of the record and the subtraction use the same
    // moment.
    const std::int64_t now = Application::utcNowTicks();
    return RemainTicks(Cooldown::NotAfter(user.mLastWatchingFreeAds, now), buyDelaySeconds, now);
}

void ShopUI_slot::SetData(const TData_Shop& record, ShopUI* screen) {
    Bind();
    // The countdown must stop before the record changes: the routine reads mDatShop on every pass
    // and would go on with the new entry's delay.
    if (mRemainTime) StopCoroutine(mRemainTime);
    mRemainTime = {};
    mDatShop = record;
    mParent = screen;
    gameObject().setName("slot_" + std::to_string(record.key));  // how scripts and people find it

    if (imgMainIcon) imgMainIcon->setSpriteName(record.icon_resource);
    if (txtName) txtName->setText(TableDataMgr::_DatText.GetText(record.Name_TextKey));
    if (txtPrice) txtPrice->setText(NumberFormat::Grouped(record.cost_qty));
    // A slot is reused, and a countdown stopped halfway leaves its block shown and its button off.
    // These lines undo that for every cost type; the ad case below may block the slot again.
    if (imgBlock) imgBlock->gameObject().SetActive(false);
    if (btnSlot) btnSlot->setInteractable(true);
    if (badge) badge->SetActive(false);

    // Types 1 to 3 keep the grouped number set above and only choose the icon. Type 0 hides the
    // icon and replaces the number with the store's price or the free label.
    switch (record.cost_type) {
        case 0:
            if (currencyIconObject) currencyIconObject->SetActive(false);
            if (txtPrice) {
                if (StoreManager::SoldInStore(record)) {
                    // Sold for money: the store's price, once the store has said it.
                    StoreManager* store = StoreManager::Instance();
                    const std::string price = store ? store->PriceOf(record) : std::string();
                    txtPrice->setText(price.empty() ? "—" : price);
                } else {
                    txtPrice->setText(TableDataMgr::_DatText.GetText("Shop_Free"));
                }
            }
            break;
        case 1:
            if (imgCurrencyIcon) imgCurrencyIcon->setSpriteName("icon_coin");
            if (currencyIconObject) currencyIconObject->SetActive(true);
            break;
        case 2:
            if (imgCurrencyIcon) imgCurrencyIcon->setSpriteName("icon_gem");
            if (currencyIconObject) currencyIconObject->SetActive(true);
            break;
        case 3: {
            if (imgCurrencyIcon) imgCurrencyIcon->setSpriteName("icon_ads");
            if (currencyIconObject) currencyIconObject->SetActive(true);
            auto* user = UserData::Instance();
            // Without a user record the entry counts as ready, as it does in the routine.
            const bool ready = !user || RemainTicksNow(*user, record.buy_delay) == 0;
            SetBadges(ready);
            StartRemainTime();
            break;
        }
        default:
            break;
    }

    // Keys and tints share one order, hot, new, event, and badge_type - 1 indexes both: type 2
    // takes "badge_New" and newColor. The range check below keeps the index within 0 to 2, so a
    // new type needs an entry in both arrays and a wider check.
    static const char* const kBadgeKeys[] = {"badge_Hot", "badge_New", "badge_Event"};
    if (record.badge_type == 0) {
        if (eventBadge) eventBadge->SetActive(false);
    } else if (record.badge_type >= 1 && record.badge_type <= 3) {
        if (eventBadge) eventBadge->SetActive(true);
        const Color tints[] = {hotColor, newColor, eventColor};
        if (badgeImage) badgeImage->setColor(tints[record.badge_type - 1]);
        if (eventBadgeText)
            eventBadgeText->setText(TableDataMgr::_DatText.GetText(kBadgeKeys[record.badge_type - 1]));
    }

    const bool bonus = record.bonus_type == 1;
    if (bonusIcon) bonusIcon->SetActive(bonus);
    if (bonus && bonusText) bonusText->setText("+" + std::to_string(record.bonus_qty));
}

void ShopUI_slot::SetBadges(bool ready) {
    if (badge) badge->SetActive(ready);
    if (mParent && mParent->mainBadge) mParent->mainBadge->SetActive(ready);
}

// Blocks the slot, then recomputes the remaining time every second instead of counting down, so a
// late wake-up adds no error and a cooldown restarted meanwhile is picked up. The test comes
// before the wait, so an entry that is ready is released on the first pass.
Routine ShopUI_slot::Co_CheckRemainTime() {
    if (btnSlot) btnSlot->setInteractable(false);
    if (imgBlock) imgBlock->gameObject().SetActive(true);
    for (;;) {
        auto* user = UserData::Instance();
        const std::int64_t remain = user ? RemainTicksNow(*user, mDatShop.buy_delay) : 0;
        if (remain <= 0) break;
        if (txtAds) txtAds->setText(GUtil::RemainTimeToString(GUtil::TimeSpan(remain)));
        SetBadges(false);
        co_await WaitForSeconds(1);
    }
    SetBadges(true);
    if (btnSlot) btnSlot->setInteractable(true);
    if (imgBlock) imgBlock->gameObject().SetActive(false);
    // An empty handle means no countdown is running; OnEnable and SetData both test it.
    mRemainTime = {};
}

void ShopUI_slot::OnClick() {
    auto* ui = UIManager::Instance();
    if (!ui || !ui->PopupUI_Confirm) return;
    ui->UIOnOff(eUI_Category::PopupUI_Confirm, ui->PopupUI_Confirm);
    // The popup toggles: a tap while it is open closes it and sets nothing.
    if (!ui->IsActiveUI(eUI_Category::PopupUI_Confirm)) return;
    if (auto* popup = ui->PopupUI_Confirm->GetComponent<PopupUI_Confirm>())
        popup->SetData(mDatShop, eUI_Category::UI_Shop);
}
