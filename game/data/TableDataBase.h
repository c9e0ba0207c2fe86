#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "game/data/TableLoader.h"
#include "game/run/GLog.h"

// The shared part of the tables indexed by one key: Derived names itself (kClassName), its resource
// (mStrFileName) and the record field that is the key (kKey).
template <class Derived, class R, class K>
class TableDataBase {
public:
    // Every record as the file lists it, duplicates included.
    std::vector<std::shared_ptr<R>> mArrayData;
    // Key index; when the file names a key twice, the first record keeps it.
    std::unordered_map<K, std::shared_ptr<R>> mDicData;

    // Reads and indexes the table's resource. On failure logs "Load [name] Table Fail. reason" and keeps
    // what the table held.
    void Load() {
        std::vector<std::shared_ptr<R>> records;
        if (!TableLoader::Read<R>(Derived::mStrFileName, records)) return;
        mArrayData = std::move(records);
        for (const auto& record : mArrayData) mDicData.try_emplace((*record).*Derived::kKey, record);
    }

    // The record with the key, or nullptr after logging the miss.
    const R* GetData(const K& key) const {
        auto it = mDicData.find(key);
        if (it != mDicData.end()) return it->second.get();
        GLog::Log(fmt::format("[{0}] Not Found Key : {1}", Derived::kClassName, key));
        return nullptr;
    }

    // Empties the index; the table answers nothing afterwards.
    void Clear() { mDicData.clear(); }
};
