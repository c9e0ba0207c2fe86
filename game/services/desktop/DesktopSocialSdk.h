#pragma once

#include "game/services/SocialSdk.h"

class ServiceQueue;

// The social SDK on the desktop: initialises a frame or more after it is asked, and writes each app
// activation as its own line ("activate_app") of AnalyticsLog.
class DesktopSocialSdk : public SocialSdk {
public:
    explicit DesktopSocialSdk(ServiceQueue& queue) : queue_(queue) {}

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;

    int activations() const { return activations_; }

private:
    ServiceQueue& queue_;
    bool initialized_ = false;
    int activations_ = 0;
};
