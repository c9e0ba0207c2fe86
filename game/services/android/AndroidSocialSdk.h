#pragma once

#include <jni.h>

#include "engine/platform/android/JavaClass.h"
#include "game/services/SocialSdk.h"

// SocialSdk on the Facebook SDK, over JNI: FacebookSdk.isInitialized, sdkInitialize with one of our
// SocialListeners (its answer reaches the completion on the frame loop's thread at a later drain) and
// AppEventsLogger.activateApp with the app's Application. A call that throws is logged: an
// initialisation that throws never completes, an activation that throws is lost. Made on the frame
// loop's thread after jni::JavaVm::Init; when the package lacks a class or method, the SDK never
// initialises.
class AndroidSocialSdk : public SocialSdk {
public:
    AndroidSocialSdk();
    ~AndroidSocialSdk() override;
    AndroidSocialSdk(const AndroidSocialSdk&) = delete;
    AndroidSocialSdk& operator=(const AndroidSocialSdk&) = delete;

    bool ok() const { return ok_; }

    bool IsInitialized() const override;
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;

private:
    engine::jni::JavaClass sdk_, logger_, listener_, activity_;
    jmethodID isInitialized_ = nullptr, sdkInitialize_ = nullptr, activateApp_ = nullptr,
              listenerCtor_ = nullptr, getApplication_ = nullptr;
    bool ok_ = false;
};
