#pragma once

#include "engine/core/Cloneable.h"
#include "game/data/HasObjectInfo.h"
#include "game/data/TData_Object.h"
#include "game/ui/AtlasImage.h"
#include "game/ui/eUI_Category.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The offer of an object that is not owned yet, opened from a collection slot: icon, name, maximum
// level, base stat and cost. Gold and gems obtain it at once; an ad-paid object counts one ad per watch
// and is obtained with the last. An obtained object is equipped in place of the one of its type, gives
// the player its look and ability, counts towards the collection achievement and is saved.
class PopupUI_Purchase : public engine::Cloneable<PopupUI_Purchase> {
public:
    AtlasImage* imgIcon = nullptr;
    AtlasImage* imgCurrency = nullptr;
    engine::Text* txtName = nullptr;
    engine::Text* txtMaxLv = nullptr;
    engine::Text* txtAbility = nullptr;
    engine::Text* txtCurrency = nullptr;
    engine::Button* btnPurchase = nullptr;
    engine::Text* txtPurchase = nullptr;  // the button's label: buy, or watch an ad
    const TData_Object* mDatObject = nullptr;
    HasObjectInfo* mObjectInfo = nullptr;  // looked up for ad-paid objects
    eUI_Category mPrevUICategory = eUI_Category::None;

    void SetData(const TData_Object* record, eUI_Category prevUI);
    void OnClick_Purchase();
    void OnClick_Close();

    SK_METHODS(PopupUI_Purchase, OnClick_Purchase, OnClick_Close)

private:
    // The reward of an ad asked for the object `key` while `remainAds` of its ads were left (-1: it had
    // no entry yet).
    void CB_Ads(std::int32_t key, int remainAds);
    // Ads left for the offer's object as its entry holds them; -1 without an entry.
    int RemainAds() const;
    void RewardObject();
    // True (and logged) when the offer's object is owned already: a tap or a reward that arrives after
    // the object was obtained pays nothing and gives nothing.
    bool AlreadyObtained() const;
};
