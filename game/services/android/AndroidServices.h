#pragma once

#include "engine/core/FrameHook.h"
#include "game/services/InstalledSdks.h"
#include "game/services/android/AndroidAdsSdk.h"
#include "game/services/android/AndroidAnalyticsSdk.h"
#include "game/services/android/AndroidGamesSdk.h"
#include "game/services/android/AndroidSocialSdk.h"
#include "game/services/android/AndroidStoreSdk.h"

namespace engine {
class Engine;
}

// The outside SDKs of a phone run: the JNI bridges, made current for as long as this lives, and a frame
// hook that hands the SDKs' answers (queued by the bridges' native methods on Java threads) to the game
// once a frame, on the frame loop's thread, before the game's own updates. Made after
// jni::JavaVm::Init, on the frame loop's thread.
class AndroidServices : public engine::FrameHook {
public:
    explicit AndroidServices(engine::Engine& engine);
    ~AndroidServices() override;
    AndroidServices(const AndroidServices&) = delete;
    AndroidServices& operator=(const AndroidServices&) = delete;

    void EarlyUpdate() override;

    AndroidAdsSdk& ads() { return ads_; }
    AndroidGamesSdk& games() { return games_; }
    AndroidAnalyticsSdk& analytics() { return analytics_; }
    AndroidSocialSdk& social() { return social_; }
    AndroidStoreSdk& store() { return store_; }

private:
    engine::Engine& engine_;
    AndroidAdsSdk ads_;
    AndroidGamesSdk games_;
    AndroidAnalyticsSdk analytics_;
    AndroidSocialSdk social_;
    AndroidStoreSdk store_;
    InstalledSdks installed_;  // after the SDKs: they are current while they live
};
