#pragma once

#include <atomic>
#include <thread>

#include "game/services/AnalyticsSdk.h"

// Analytics kept on the desktop: each event is one line of AnalyticsLog while collection is on. The
// dependency check completes on a worker thread of its own, as the phone's SDK may.
class DesktopAnalyticsSdk : public AnalyticsSdk {
public:
    ~DesktopAnalyticsSdk() override;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> completion) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { collection_ = enabled; }
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;

    bool collectionEnabled() const { return collection_; }
    // Waits for a check under way to finish.
    void Join();

private:
    std::atomic<bool> collection_{false};
    std::thread worker_;
};
