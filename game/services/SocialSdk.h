#pragma once

#include <functional>

// The social SDK, shaped like the operations PlayfabFacebook uses: whether it is initialised,
// initialisation with a completion, and the app-activation report. Called on the frame loop's thread.
// One implementation is current at a time; until one is installed, it never initialises.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;

    static SocialSdk& Current();
    // Makes sdk current (not owned; it must outlive its use); nullptr restores the one that never starts.
    static void Install(SocialSdk* sdk);
};
