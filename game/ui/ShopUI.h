#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/SlotList.h"

#include "game/ui/ShopUI_slot.h"

// The shop: every entry of the shop table as a slot in its section (gem packs, gold packs, other
// goods). Refreshed when it opens and on every main-menu refresh, so the ready badge on the Shop tab
// follows the shared ad cooldown even while the shop is closed. With the no-ads flag the other-goods
// section and its heading are gone.
class ShopUI : public engine::Cloneable<ShopUI> {
public:
    static constexpr const char* kSlotTemplate = "UI/Prefab/UI_Shop_slot";

    engine::Transform* mParentGemSlot = nullptr;   // category 3
    engine::Transform* mParentCoinSlot = nullptr;  // category 4
    engine::Transform* mParentEtcSlot = nullptr;   // category 5
    engine::GameObject* txtETC = nullptr;          // the heading of the other-goods section
    engine::GameObject* mainBadge = nullptr;       // the ad-ready badge on the Shop tab

    void OnEnable() override;
    void Refresh();

    // The slot of table index k, or nullptr.
    ShopUI_slot* slot(std::size_t k) const { return lstSlot[k]; }

    SK_METHODS(ShopUI, Refresh)

private:
    SlotList<ShopUI_slot> lstSlot;
};
