#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Cloneable.h"
#include "game/run/Singleton.h"
#include "game/services/AnalyticsSdk.h"

// Starts the analytics SDK (AnalyticsSdk::Current()) at the end of the boot and sends its one event,
// the spending of an in-game currency. The dependency check may finish on a worker thread, which only
// switches collection on, stores the status (atomically) and logs.
class FcmMgr : public engine::Cloneable<FcmMgr, Singleton<FcmMgr>> {
public:
    using DependencyStatus = AnalyticsSdk::DependencyStatus;

    // Asks the SDK to check its dependencies; returns at once. Called once, by the boot.
    void Init();
    // currencyName is "gold", "gem" or "ads". Sent whatever the dependency check said.
    void SpendVirtualCurrency(const std::string& itemName, const std::string& currencyName,
                              std::int64_t value);

    // The result of the dependency check; "unavailable, other" until it has finished.
    DependencyStatus dependencyStatus() const { return mStatus->load(); }
    bool IsAvailableFCM() const { return dependencyStatus() == DependencyStatus::Available; }

    // Unlike the other managers, FcmMgr keeps answering while the app quits.
    void OnApplicationQuit() override {}

private:
    // Shared with the completion, which may outlive this component on its worker thread.
    std::shared_ptr<std::atomic<DependencyStatus>> mStatus =
        std::make_shared<std::atomic<DependencyStatus>>(DependencyStatus::UnavailableOther);
};
