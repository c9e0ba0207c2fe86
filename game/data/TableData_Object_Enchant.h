#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/MultiKeyDictionary.h"
#include "game/data/TData_Object_Enchant.h"

// Upgrade rows indexed by (enchant_cost_type, level, object_type).
class TableData_Object_Enchant {
public:
    static inline const std::string mStrFileName = "object_enchant";

    std::vector<std::shared_ptr<TData_Object_Enchant>> mArrayData;
    // The first row of each triple keeps it.
    MultiKeyDictionary<std::uint8_t, std::uint8_t, std::uint8_t, std::shared_ptr<TData_Object_Enchant>>
        mDicData;

    void Load();
    // The row of the triple, or nullptr after logging the miss.
    const TData_Object_Enchant* GetData(std::uint8_t enchantCostType, std::uint8_t level,
                                        std::uint8_t objectType) const;
    void Clear() { mDicData.Clear(); }
};
