/*
 * Walks the shop table once, gives each record it shows a slot in the right section, then hides
 * the slots whose record was left out. Refresh can be repeated at will: slots made earlier are
 * filled again. Each slot receives a pointer to this screen, through which it reaches the badge on
 * the Shop tab.
 */
#include "game/ui/ShopUI.h"

#include <string>
#include <vector>

#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/run/GLog.h"
#include "game/ui/ShopUI_slot.h"

void ShopUI::OnEnable() {
    Refresh();
}

void ShopUI::Refresh() {
    auto* user = UserData::Instance();
    const bool noAds = user && user->mIsBuyNoAds;
    if (noAds && txtETC) txtETC->SetActive(false);

    const auto& records = TableDataMgr::_DatShop.mArrayData;
    std::vector<bool> shown(records.size(), false);
    engine::Transform* container = nullptr;
    for (std::size_t k = 0; k < records.size(); ++k) {
        const TData_Shop& record = *records[k];
        switch (record.category) {
            case 3:
                container = mParentGemSlot;
                break;
            case 4:
                container = mParentCoinSlot;
                break;
            case 5:
                container = mParentEtcSlot;
                break;
            default:
                break;  // keeps the previous record's section
        }
        // Tested after the switch, so a skipped record still sets the section for a following
        // record of unknown category.
        if (noAds && record.category == 5) continue;
        if (!container) {
            GLog::Log("[ShopUI] No section for shop entry " + std::to_string(record.key));
            continue;
        }
        ShopUI_slot* slot = lstSlot.At(k, kSlotTemplate, container);
        if (!slot) continue;
        // Data goes in before activation, so OnEnable already finds the record and can start its
        // countdown.
        slot->SetData(record, this);
        slot->gameObject().SetActive(true);
        shown[k] = true;
    }
    // Slot reuse follows the table index, so an entry not shown this time leaves its own slot hidden.
    for (std::size_t k = 0; k < lstSlot.size(); ++k)
        if (ShopUI_slot* slot = lstSlot[k]; slot && (k >= shown.size() || !shown[k]))
            slot->gameObject().SetActive(false);
}
