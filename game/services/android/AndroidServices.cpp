#include "game/services/android/AndroidServices.h"

#include "engine/platform/android/MainThreadQueue.h"
#include "engine/runtime/Engine.h"

AndroidServices::AndroidServices(engine::Engine& engine) : engine_(engine) {
    AdsSdk::Install(&ads_);
    GamesSdk::Install(&games_);
    AnalyticsSdk::Install(&analytics_);
    SocialSdk::Install(&social_);
    StoreSdk::Install(&store_);
    engine_.AddFrameHook(this);
}

AndroidServices::~AndroidServices() {
    engine_.RemoveFrameHook(this);
    AdsSdk::Install(nullptr);
    GamesSdk::Install(nullptr);
    AnalyticsSdk::Install(nullptr);
    SocialSdk::Install(nullptr);
    StoreSdk::Install(nullptr);
}

void AndroidServices::EarlyUpdate() {
    engine::jni::MainThreadQueue::Get().Drain();
}
