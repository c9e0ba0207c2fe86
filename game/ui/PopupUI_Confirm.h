#pragma once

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
    TData_Shop mDatShop;
    const HasObjectInfo* mObjectInfo = nullptr;  // read while the popup is set up only
    eUI_Category mPrevUICategory = eUI_Category::UI_Shop;

    void SetData(const TData_Shop& record, eUI_Category prevUI);
    void OnClick_Purchase();
    void OnClick_Close();

    SK_METHODS(PopupUI_Confirm, OnClick_Purchase, OnClick_Close)

private:
    // The reward of an ad asked for the entry `key`.
    void CB_Ads(std::int32_t key);
    void Reward();
    bool Open() const;
    void RefreshLists();
};
