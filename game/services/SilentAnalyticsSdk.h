#pragma once

#include "game/services/AnalyticsSdk.h"

// Analytics that sends nothing; its dependency check never completes.
class SilentAnalyticsSdk : public AnalyticsSdk {
public:
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)>) override {}
    void SetAnalyticsCollectionEnabled(bool) override {}
    void LogEvent(const std::string&, const std::vector<Parameter>&) override {}
};
