#include "game/services/FcmMgr.h"

#include <fmt/format.h>

#include "game/run/GLog.h"

void FcmMgr::Init() {
    // The completion runs on whatever thread the SDK chooses: it touches only the atomic status, the
    // SDK's own switch and the log (which is safe from any thread).
    std::weak_ptr<std::atomic<DependencyStatus>> status = mStatus;
    AnalyticsSdk* sdk = &AnalyticsSdk::Current();
    sdk->CheckAndFixDependenciesAsync([status, sdk](DependencyStatus result) {
        sdk->SetAnalyticsCollectionEnabled(true);
        if (auto target = status.lock()) target->store(result);
        if (result != DependencyStatus::Available)
            GLog::Log(fmt::format("Could not resolve all analytics dependencies: {}",
                                  AnalyticsSdk::StatusName(result)));
        else
            GLog::Log(
                fmt::format("---------------------------------Success resolve : {}"
                            "-------------------------------------------------------",
                            AnalyticsSdk::StatusName(result)));
    });
}

void FcmMgr::SpendVirtualCurrency(const std::string& itemName, const std::string& currencyName,
                                  std::int64_t value) {
    AnalyticsSdk::Current().LogEvent(AnalyticsSdk::kEventSpendVirtualCurrency,
                                     {{AnalyticsSdk::kParameterItemName, itemName},
                                      {AnalyticsSdk::kParameterVirtualCurrencyName, currencyName},
                                      {AnalyticsSdk::kParameterValue, value}});
}
