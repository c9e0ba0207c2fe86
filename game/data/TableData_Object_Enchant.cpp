/*
 * Loads the upgrade rows and finds one by its three-part key. Load() replaces the list only after
 * a successful read, then indexes rows that list and index share.
 */
#include "game/data/TableData_Object_Enchant.h"

#include <fmt/format.h>

#include "game/data/TableLoader.h"
#include "game/run/GLog.h"

void TableData_Object_Enchant::Load() {
    std::vector<std::shared_ptr<TData_Object_Enchant>> records;
    if (!TableLoader::Read<TData_Object_Enchant>(mStrFileName, records)) return;
    mArrayData = std::move(records);
    // Checking before Add leaves a repeated triple such as (1, 2, 1) with its earlier row.
    for (const auto& r : mArrayData)
        if (!mDicData.ContainsKey(r->enchant_cost_type, r->level, r->object_type))
            mDicData.Add(r->enchant_cost_type, r->level, r->object_type, r);
}

const TData_Object_Enchant* TableData_Object_Enchant::GetData(std::uint8_t enchantCostType,
                                                              std::uint8_t level,
                                                              std::uint8_t objectType) const {
    // The table keeps ownership of the row; callers only borrow the pointer.
    if (mDicData.ContainsKey(enchantCostType, level, objectType))
        return mDicData.Get(enchantCostType, level, objectType).get();
    GLog::Log(fmt::format("[{0}] Not Found Key : {1}, {2}, {3}", "TableData_Object_Enchant", enchantCostType,
                          level, objectType));
    return nullptr;
}
