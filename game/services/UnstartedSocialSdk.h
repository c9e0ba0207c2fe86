#pragma once

#include "game/services/SocialSdk.h"

// A social SDK that never initialises, so nothing is ever reported.
class UnstartedSocialSdk : public SocialSdk {
public:
    bool IsInitialized() const override { return false; }
    void Init(std::function<void()>) override {}
    void ActivateApp() override {}
};
