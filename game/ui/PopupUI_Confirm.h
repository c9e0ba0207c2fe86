#pragma once

#include <string>

#include "engine/core/Cloneable.h"
#include "game/data/HasObjectInfo.h"
#include "game/data/TData_Shop.h"
#include "game/ui/eUI_Category.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class AtlasImage;

// The shop's confirm popup: the entry with its description and cost; confirming takes the cost (gold,
// gems, or a rewarded ad) and grants the reward, or grants an entry without a cost at once (gold, gems
// or the no-ads flag, then also copied to the cloud slot). Every grant is saved at once.
//
// An entry without a cost that names a store product is sold through the store instead: the popup shows
// the store's price and, in txtStore, where the purchase stands (the store unavailable, waiting for the
// store, pending, failed); the store manager grants what the store says was paid, and the popup closes.
//
// The purchase checks, when it runs, that the popup is still open and the balance is there, so a second
// tap in the same frame buys once and gold or gems never go below zero; an ad's reward counts once per
// cooldown.
class PopupUI_Confirm : public engine::Cloneable<PopupUI_Confirm> {
public:
    AtlasImage* imgIcon = nullptr;
    AtlasImage* imgCurrency = nullptr;
    engine::Text* txtName = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Text* txtCurrency = nullptr;
    engine::Button* btnPurchase = nullptr;
    engine::Text* txtStore = nullptr;  // the store's word on an entry it sells
    TData_Shop mDatShop;
    const HasObjectInfo* mObjectInfo = nullptr;  // read while the popup is set up only
    eUI_Category mPrevUICategory = eUI_Category::UI_Shop;

    void SetData(const TData_Shop& record, eUI_Category prevUI);
    void OnClick_Purchase();
    void OnClick_Close();

    // Shows the store's price and state for an entry it sells (the store manager calls it on a change).
    void RefreshStore();

    SK_METHODS(PopupUI_Confirm, OnClick_Purchase, OnClick_Close, RefreshStore)

private:
    void BuyInStore();
    void CB_Store(int answer, const std::string& reason);
    bool mAwaitingStore = false;  // a purchase flow of this popup has not answered
    std::string mStoreNotice;     // the last answer's words (a failure)
    // The reward of an ad asked for the entry `key`.
    void CB_Ads(std::int32_t key);
    void Reward();
    bool Open() const;
    void RefreshLists();
};
