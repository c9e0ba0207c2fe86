/*
 * Sets up the confirm popup for one shop entry and carries out the purchase when its button is
 * tapped. SetData copies the entry and lays out the price by cost_type; OnClick_Purchase branches
 * on the same field, so the two switches must agree. Gold and gems are paid and rewarded within
 * the tap, while an ad or a store purchase answers later through CB_Ads or CB_Store. Those
 * callbacks hold the popup by ObjectRef and check its present state before acting. The gold, gem
 * and ad paths all end in Reward, which saves the player data.
 */
#include "game/ui/PopupUI_Confirm.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/run/GLog.h"
#include "game/run/GameManager.h"
#include "game/services/AdsManager.h"
#include "game/services/FcmMgr.h"
#include "game/services/GPGSMgr.h"
#include "game/services/StoreManager.h"
#include "game/ui/AtlasImage.h"
#include "game/ui/MainUI.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/ShopUI.h"
#include "game/ui/ShopUI_slot.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

const Color kAffordable = Color::white();
const Color kTooDear{1.f, 0.36f, 0.36f, 1.f};

// Reports the entry by its text key, not its translated name, so the report does not depend on the
// chosen language.
void Spent(const TData_Shop& record, const char* currency) {
    if (auto* fcm = FcmMgr::Instance())
        fcm->SpendVirtualCurrency(record.Name_TextKey, currency, record.cost_qty);
}

}  // namespace

// Must run before a tap or an answer is handled, because those work on the copy kept in mDatShop.
// Each widget pointer may be null and is then skipped.
void PopupUI_Confirm::SetData(const TData_Shop& record, eUI_Category prevUI) {
    mDatShop = record;
    mPrevUICategory = prevUI;
    mObjectInfo = nullptr;
    if (imgIcon) imgIcon->setSpriteName(record.icon_resource);
    if (txtName) txtName->setText(TableDataMgr::_DatText.GetText(record.Name_TextKey));
    if (txtDesc) txtDesc->setText(TableDataMgr::_DatText.GetText(record.Desc_TextKey));
    if (txtCurrency) txtCurrency->setText(NumberFormat::Grouped(record.cost_qty));

    auto* user = UserData::Instance();
    // Button and price colour follow one condition, so they cannot disagree: at a cost of 1200, a
    // balance of 1199 gives a red price and a disabled button, and 1200 is enough. The icon is
    // switched on again because an earlier entry with cost_type 0 may have hidden it.
    auto payable = [&](bool canPay, const char* icon) {
        if (btnPurchase) btnPurchase->setInteractable(canPay);
        if (txtCurrency) txtCurrency->setColor(canPay ? kAffordable : kTooDear);
        if (imgCurrency) {
            imgCurrency->setSpriteName(icon);
            imgCurrency->gameObject().SetActive(true);
        }
    };
    // Clears what the previous entry left, before RefreshStore reads it: an old wait would keep
    // the new entry's button disabled, and an old failure would appear as its notice.
    mAwaitingStore = false;
    mStoreNotice.clear();
    if (txtStore) txtStore->setText("");
    switch (record.cost_type) {
        case 0:
            if (StoreManager::SoldInStore(record)) {
                // Opening the popup is a moment to try a store that was not there again.
                if (auto* store = StoreManager::Instance()) store->Connect();  // unless it is there
                // Sets the price, the icon and the button itself, so this case skips the
                // free-entry lines below.
                RefreshStore();
                break;
            }
            // Nothing is paid here, so the cost written above is blanked and the currency icon
            // hidden.
            if (btnPurchase) btnPurchase->setInteractable(true);
            if (txtCurrency) {
                txtCurrency->setColor(kAffordable);
                txtCurrency->setText("");
            }
            if (imgCurrency) imgCurrency->gameObject().SetActive(false);
            break;
        case 1:
            payable(user && user->mGold >= record.cost_qty, "icon_coin");
            break;
        case 2:
            payable(user && user->mGem >= record.cost_qty, "icon_gem");
            break;
        case 3:
            payable(true, "icon_ads");
            mObjectInfo = user ? user->GetObjectInfo(record.key) : nullptr;
            // A count of ads still to watch replaces the cost: with a cost_qty of 3 and 2 ads
            // left, the popup shows 2. Without an entry, or at 0, cost_qty stays.
            if (mObjectInfo && mObjectInfo->mRemainAds != 0 && txtCurrency)
                txtCurrency->setText(NumberFormat::Grouped(mObjectInfo->mRemainAds));
            break;
        default:
            break;
    }
}

// Without a UIManager the popup counts as closed, so a tap or a store answer then does nothing
// more.
bool PopupUI_Confirm::Open() const {
    auto* ui = UIManager::Instance();
    return ui && ui->IsActiveUI(eUI_Category::PopupUI_Confirm);
}

void PopupUI_Confirm::OnClick_Purchase() {
    if (!Open()) return;  // closed by the first of two taps in one frame
    auto* user = UserData::Instance();
    if (!user) return;
    switch (mDatShop.cost_type) {
        case 1:
        case 2: {
            const bool gold = mDatShop.cost_type == 1;
            const std::int32_t balance = gold ? user->mGold : user->mGem;
            // A negative cost is refused because the negation below would turn it into a gift. The
            // balance is compared again here since it may have changed after SetData enabled the
            // button.
            if (mDatShop.cost_qty < 0 || balance < mDatShop.cost_qty) {
                GLog::Log("[PopupUI_Confirm] Cannot pay " + std::to_string(mDatShop.cost_qty) +
                          (gold ? " gold" : " gems") + " with " + std::to_string(balance));
                return;
            }
            // The cost is taken before Reward runs, so the save inside Reward holds the payment
            // and the reward together.
            if (gold)
                user->AddGold(-mDatShop.cost_qty);
            else
                user->AddGem(-mDatShop.cost_qty);
            Spent(mDatShop, gold ? "gold" : "gem");
            Reward();
            OnClick_Close();
            break;
        }
        case 3: {
            auto* ads = AdsManager::Instance();
            if (!ads) {
                GLog::Log("[PopupUI_Confirm] No advertising manager");
                return;
            }
            // The ad can outlast the popup, so the callback asks the reference for it and drops
            // the reward if it is gone. The key is captured by value because mDatShop may hold
            // another entry by then.
            ObjectRef<PopupUI_Confirm> self(this);
            ads->ShowRewarded(
                [self, key = mDatShop.key] {
                    if (PopupUI_Confirm* popup = self.get()) popup->CB_Ads(key);
                },
                AdsManager::shop_reward);
            break;
        }
        case 0: {
            // Has to come before the grant below, which would otherwise hand out a store product
            // without payment.
            if (StoreManager::SoldInStore(mDatShop)) {
                BuyInStore();
                break;
            }
            switch (mDatShop.reward_no) {
                case 1:
                    user->AddGold(mDatShop.reward_qty);
                    break;
                case 2:
                    user->AddGem(mDatShop.reward_qty);
                    break;
                case 4:
                    user->mIsBuyNoAds = true;
                    if (auto* gm = GameManager::Instance(); gm && gm->shopUI) gm->shopUI->Refresh();
                    break;
                default:
                    break;
            }
            if (auto* ui = UIManager::Instance())
                ui->DeActiveUI(eUI_Category::PopupUI_Confirm, &gameObject());
            RefreshLists();
            user->SaveToFile();
            if (auto* games = GPGSMgr::Instance()) games->SaveToCloud(user->SaveDataToBytes(), nullptr);
            break;
        }
        default:
            break;
    }
}

// Callers settle the cost or start the cooldown first, so one file write covers that change and
// the reward.
void PopupUI_Confirm::Reward() {
    auto* user = UserData::Instance();
    if (!user) return;
    if (mDatShop.reward_no == 1) user->AddGold(mDatShop.reward_qty);
    if (mDatShop.reward_no == 2) user->AddGem(mDatShop.reward_qty);
    user->SaveToFile();
    RefreshLists();
}

// Does not ask whether the popup is still open: an ad watched to its end pays even after a close,
// as long as mDatShop still holds the same entry.
void PopupUI_Confirm::CB_Ads(std::int32_t key) {
    auto* user = UserData::Instance();
    if (!user) return;
    // The reward pays the entry the ad was asked for, if it is still the ad-paid one on offer.
    if (mDatShop.key != key || mDatShop.cost_type != 3) {
        GLog::Log("[PopupUI_Confirm] An ad's reward for entry " + std::to_string(key) +
                  " is no longer on offer: ignored");
        return;
    }
    // A second reward inside the cooldown the first one started pays nothing.
    if (ShopUI_slot::RemainTicksNow(*user, mDatShop.buy_delay) > 0) {
        GLog::Log("[PopupUI_Confirm] An ad's reward arrived while the shop's ads cool down: ignored");
        return;
    }
    // Stamped before Reward, so that the cooldown is part of the save and the check above can stop
    // a repeated reward.
    user->mLastWatchingFreeAds = Application::utcNowTicks();
    Spent(mDatShop, "ads");
    Reward();
    if (auto* gm = GameManager::Instance(); gm && gm->shopUI) gm->shopUI->Refresh();
    OnClick_Close();
}

// Returns at once for entries the store does not sell, so it can be called whatever the popup
// shows. The chain below tests the whole store first, then this product, then a running purchase;
// only its last branch enables the button.
void PopupUI_Confirm::RefreshStore() {
    if (!StoreManager::SoldInStore(mDatShop)) return;
    StoreManager* store = StoreManager::Instance();
    const std::string price = store ? store->PriceOf(mDatShop) : std::string();
    if (txtCurrency) {
        txtCurrency->setText(price.empty() ? "—" : price);
        txtCurrency->setColor(kAffordable);
    }
    if (imgCurrency) imgCurrency->gameObject().SetActive(false);
    using State = StoreManager::State;
    std::string status;
    bool canBuy = false;
    Color tone = kAffordable;
    if (!store || store->state() == State::Unavailable) {
        const bool offline = Application::internetReachability() == NetworkReachability::NotReachable;
        status = TableDataMgr::_DatText.GetText(offline ? "Store_Offline" : "Store_Unavailable");
    } else if (store->state() != State::Ready) {
        status = TableDataMgr::_DatText.GetText("Store_Connecting");
    } else if (!store->Offered(mDatShop)) {
        status = TableDataMgr::_DatText.GetText("Store_Unavailable");
    } else if (store->IsPending(mDatShop.product_id)) {
        status = TableDataMgr::_DatText.GetText("Store_Pending");
    } else if (mAwaitingStore || store->FlowOpen()) {
        // The popup's own flag and the store's FlowOpen each suffice to hold the button back, so
        // clearing the flag in SetData does not by itself allow a second purchase.
        status = TableDataMgr::_DatText.GetText("Store_Waiting");
    } else {
        canBuy = true;
        // A failure notice appears only while the button works again, so the player can read it
        // and retry.
        status = mStoreNotice;
        if (!status.empty()) tone = kTooDear;
    }
    if (btnPurchase) btnPurchase->setInteractable(canBuy);
    if (txtStore) {
        txtStore->setText(status);
        txtStore->setColor(tone);
    }
}

void PopupUI_Confirm::BuyInStore() {
    StoreManager* store = StoreManager::Instance();
    if (!store || mAwaitingStore) return;
    ObjectRef<PopupUI_Confirm> self(this);
    const bool opened = store->Buy(mDatShop, [self](StoreManager::Answer answer, const std::string& reason) {
        if (PopupUI_Confirm* popup = self.get()) popup->CB_Store(static_cast<int>(answer), reason);
    });
    // When Buy returns false no wait begins, and RefreshStore shows whatever the store's state
    // allows.
    mAwaitingStore = opened;
    mStoreNotice.clear();
    RefreshStore();
}

// The answer travels as an int because the header does not include StoreManager; it is cast back
// for the switch.
void PopupUI_Confirm::CB_Store(int answer, const std::string& reason) {
    mAwaitingStore = false;
    if (!Open()) return;  // closed meanwhile: the store manager has granted what was paid
    using Answer = StoreManager::Answer;
    switch (static_cast<Answer>(answer)) {
        case Answer::Purchased:
        case Answer::AlreadyOwned:
            OnClick_Close();
            return;
        case Answer::Failed:
            // fmt::runtime is needed because the format string comes from the text table and is
            // not a compile-time constant.
            mStoreNotice = fmt::format(fmt::runtime(TableDataMgr::_DatText.GetText("Store_Failed")), reason);
            break;
        // None of these leaves a notice of its own; RefreshStore derives the pending and
        // unavailable texts from the store's state.
        case Answer::Pending:
        case Answer::Cancelled:
        case Answer::Unavailable:
            mStoreNotice.clear();
            break;
    }
    RefreshStore();
}

void PopupUI_Confirm::OnClick_Close() {
    if (auto* ui = UIManager::Instance()) ui->DeActiveUI(eUI_Category::PopupUI_Confirm, &gameObject());
}

void PopupUI_Confirm::RefreshLists() {
    if (auto* ui = UIManager::Instance(); ui && ui->mainUI) ui->mainUI->Refresh();
}
