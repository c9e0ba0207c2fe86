#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "game/data/InsertionOrderedMap.h"

// A map addressed by two or by three keys: an outer hash map from the first key to a map over the
// remaining keys. Inner levels are made by writes only; reads and ContainsKey never make a level.
template <class... Ts>
class MultiKeyDictionary;

// Two keys: first key -> (second key -> value).
template <class K1, class K2, class V>
class MultiKeyDictionary<K1, K2, V> {
public:
    using Inner = InsertionOrderedMap<K2, V>;

    // The value under the pair. A missing first key or a missing second key under it is an
    // out-of-range error: callers ask ContainsKey first.
    const V& Get(const K1& first, const K2& second) const {
        const Inner* inner = mOuter.Find(first);
        const V* value = inner ? inner->Find(second) : nullptr;
        if (!value) throw std::out_of_range("MultiKeyDictionary: no value under the key pair");
        return *value;
    }
    V& Get(const K1& first, const K2& second) {
        return const_cast<V&>(static_cast<const MultiKeyDictionary&>(*this).Get(first, second));
    }

    // Makes the inner map for the first key when missing, then puts the value, replacing an earlier one.
    void Set(const K1& first, const K2& second, V value) {
        mOuter.GetOrAdd(first).Set(second, std::move(value));
    }
    // The same as Set: a pair already present gets the new value.
    void Add(const K1& first, const K2& second, V value) { Set(first, second, std::move(value)); }

    bool ContainsKey(const K1& first, const K2& second) const {
        const Inner* inner = mOuter.Find(first);
        return inner && inner->Contains(second);
    }

    // Every value once: groups in the order the first keys were first used, and within a group in
    // the order the second keys were first used.
    std::vector<V> Values() const {
        std::vector<V> values;
        for (const auto& [first, inner] : mOuter)
            for (const auto& [second, value] : inner) values.push_back(value);
        return values;
    }

    // The outer map's own operations.
    std::size_t Count() const { return mOuter.size(); }
    bool ContainsKey(const K1& first) const { return mOuter.Contains(first); }
    const Inner* Find(const K1& first) const { return mOuter.Find(first); }
    void Clear() { mOuter.Clear(); }

private:
    InsertionOrderedMap<K1, Inner> mOuter;
};

// Three keys: first key -> two-key dictionary over (second, third).
template <class K1, class K2, class K3, class V>
class MultiKeyDictionary<K1, K2, K3, V> {
public:
    using Inner = MultiKeyDictionary<K2, K3, V>;

    // Under a missing first key the answer is empty (a value-initialised V: null for pointers), not an
    // error. Under a present first key a missing (second, third) pair is the out-of-range error.
    V Get(const K1& first, const K2& second, const K3& third) const {
        const Inner* inner = mOuter.Find(first);
        if (!inner) return V{};
        return inner->Get(second, third);
    }

    void Set(const K1& first, const K2& second, const K3& third, V value) {
        mOuter.GetOrAdd(first).Set(second, third, std::move(value));
    }
    void Add(const K1& first, const K2& second, const K3& third, V value) {
        Set(first, second, third, std::move(value));
    }

    bool ContainsKey(const K1& first, const K2& second, const K3& third) const {
        const Inner* inner = mOuter.Find(first);
        return inner && inner->ContainsKey(second, third);
    }

    std::size_t Count() const { return mOuter.size(); }
    bool ContainsKey(const K1& first) const { return mOuter.Contains(first); }
    const Inner* Find(const K1& first) const { return mOuter.Find(first); }
    void Clear() { mOuter.Clear(); }

private:
    InsertionOrderedMap<K1, Inner> mOuter;
};
