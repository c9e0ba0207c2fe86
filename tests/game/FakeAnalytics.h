/*
 * Keeps each virtual-currency spend in call order in a public list, so a test can compare whole
 * entries by value; nothing is filtered or merged, so repeated spends stay separate.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/services/Analytics.h"

// Records every event.
class FakeAnalytics : public Analytics {
public:
    struct Spend {
        std::string itemName;
        std::string currencyName;
        std::int64_t value;
        bool operator==(const Spend&) const = default;
    };
    std::vector<Spend> spends;

    void SpendVirtualCurrency(const std::string& itemName, const std::string& currencyName,
                              std::int64_t value) override {
        spends.push_back({itemName, currencyName, value});
    }
};
