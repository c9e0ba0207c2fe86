#include "game/services/desktop/DesktopAnalyticsSdk.h"

#include "game/services/desktop/AnalyticsLog.h"

DesktopAnalyticsSdk::~DesktopAnalyticsSdk() {
    Join();
}

void DesktopAnalyticsSdk::Join() {
    if (worker_.joinable()) worker_.join();
}

void DesktopAnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> completion) {
    Join();
    // Everything the desktop needs is there; the answer still comes from another thread.
    worker_ = std::thread([completion = std::move(completion)] {
        if (completion) completion(DependencyStatus::Available);
    });
}

void DesktopAnalyticsSdk::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    if (!collection_) return;
    nlohmann::ordered_json line;
    line["event"] = name;
    for (const Parameter& p : parameters) {
        // The currency-spent event's parameters under short names; any other under its own.
        std::string key = p.name;
        if (key == kParameterItemName) key = "item";
        if (key == kParameterVirtualCurrencyName) key = "currency";
        if (const auto* text = std::get_if<std::string>(&p.value))
            line[key] = *text;
        else
            line[key] = std::get<std::int64_t>(p.value);
    }
    AnalyticsLog::Append(line);
}
