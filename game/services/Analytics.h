#pragma once

#include <cstdint>
#include <string>

// The analytics SDK as the game uses it: one event, the spending of an in-game currency. One
// implementation is current at a time; until the real bridge installs itself, events go nowhere.
class Analytics {
public:
    virtual ~Analytics() = default;

    // currencyName is "gold", "gem" or "ads".
    virtual void SpendVirtualCurrency(const std::string& itemName, const std::string& currencyName,
                                      std::int64_t value) = 0;

    static Analytics& Current();
    // Makes analytics current (not owned; it must outlive its use); nullptr restores the no-op one.
    static void Install(Analytics* analytics);
};
