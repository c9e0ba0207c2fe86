#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

// The analytics SDK, shaped like the operations FcmMgr uses: the dependency check, the collection
// switch and events with named parameters. The dependency check may complete on a worker thread;
// everything else is called on the frame loop's thread. One implementation is current at a time;
// until one is installed, events go nowhere.
class AnalyticsSdk {
public:
    enum class DependencyStatus {
        Available,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailablePermission,
        UnavailableUpdateRequired,
        UnavailableUpdating,
        UnavailableOther,
    };
    struct Parameter {
        std::string name;
        std::variant<std::string, std::int64_t> value;
        bool operator==(const Parameter&) const = default;
    };

    // The SDK's predefined names of the currency-spent event and its parameters.
    static constexpr const char* kEventSpendVirtualCurrency = "spend_virtual_currency";
    static constexpr const char* kParameterItemName = "item_name";
    static constexpr const char* kParameterVirtualCurrencyName = "virtual_currency_name";
    static constexpr const char* kParameterValue = "value";

    virtual ~AnalyticsSdk() = default;

    // Asynchronous; the completion may run on another thread.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> completion) = 0;
    // May be called from the completion's thread.
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;

    static const char* StatusName(DependencyStatus status);

    static AnalyticsSdk& Current();
    // Makes sdk current (not owned; it must outlive its use); nullptr restores the silent one.
    static void Install(AnalyticsSdk* sdk);
};
