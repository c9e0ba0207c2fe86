#pragma once

#include "engine/core/Cloneable.h"

// Announces the app to the social SDK (SocialSdk::Current()) when it is created and each time the app
// comes back to the foreground: an app activation, after initialising the SDK when it is not yet.
class PlayfabFacebook : public engine::Cloneable<PlayfabFacebook> {
public:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    static void Activate();
};
