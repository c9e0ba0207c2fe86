#pragma once

#include <functional>

#include "game/services/SocialSdk.h"

// A social SDK under a test's control: initialisation completes at once or when the test says.
class FakeSocialSdk : public SocialSdk {
public:
    bool initialized = false;
    bool initializeAtOnce = true;
    int inits = 0;
    int activations = 0;

    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitComplete) override {
        ++inits;
        pending = std::move(onInitComplete);
        if (initializeAtOnce) FinishInit();
    }
    void ActivateApp() override { ++activations; }

    void FinishInit() {
        initialized = true;
        if (auto done = std::move(pending)) done();
    }

private:
    std::function<void()> pending;
};
