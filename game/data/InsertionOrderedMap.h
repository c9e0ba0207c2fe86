#pragma once

#include <cstddef>
#include <deque>
#include <unordered_map>
#include <utility>

// A hash map that remembers the order in which keys first arrived. Entries are only ever added (or
// everything cleared), so the order is simply the order of insertion. Values live in a deque, so a
// pointer to one stays valid while others are added.
template <class K, class V>
class InsertionOrderedMap {
public:
    using value_type = std::pair<K, V>;  // the key is not to be changed through iteration

    std::size_t size() const { return mEntries.size(); }
    bool empty() const { return mEntries.empty(); }

    bool Contains(const K& key) const { return mIndex.find(key) != mIndex.end(); }

    V* Find(const K& key) {
        auto it = mIndex.find(key);
        return it == mIndex.end() ? nullptr : &mEntries[it->second].second;
    }
    const V* Find(const K& key) const {
        auto it = mIndex.find(key);
        return it == mIndex.end() ? nullptr : &mEntries[it->second].second;
    }

    // Adds the key when it is new; returns false (and changes nothing) when it is already present.
    bool TryAdd(const K& key, V value) {
        if (Contains(key)) return false;
        mIndex.emplace(key, mEntries.size());
        mEntries.emplace_back(key, std::move(value));
        return true;
    }

    // Puts the value under the key, replacing an earlier one in place (its position is kept).
    V& Set(const K& key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return *existing;
        }
        mIndex.emplace(key, mEntries.size());
        return mEntries.emplace_back(key, std::move(value)).second;
    }

    // The value under the key, made default when missing.
    V& GetOrAdd(const K& key) {
        if (V* existing = Find(key)) return *existing;
        mIndex.emplace(key, mEntries.size());
        return mEntries.emplace_back(key, V{}).second;
    }

    void Clear() {
        mIndex.clear();
        mEntries.clear();
    }

    auto begin() { return mEntries.begin(); }
    auto end() { return mEntries.end(); }
    auto begin() const { return mEntries.begin(); }
    auto end() const { return mEntries.end(); }

private:
    std::unordered_map<K, std::size_t> mIndex;
    std::deque<value_type> mEntries;
};
