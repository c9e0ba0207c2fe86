/*
 * Accepts each virtual-currency spend and drops it, so callers need no check.
 */
#pragma once

#include "game/services/Analytics.h"

// Analytics that sends nothing.
class NoOpAnalytics : public Analytics {
public:
    void SpendVirtualCurrency(const std::string&, const std::string&, std::int64_t) override {}
};
