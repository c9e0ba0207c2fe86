/*
 * Reports an app activation on creation and on each resume, initialising the social SDK first when
 * needed.
 */
#include "game/services/PlayfabFacebook.h"

#include "game/services/SocialSdk.h"

void PlayfabFacebook::Awake() {
    Activate();
}

void PlayfabFacebook::OnApplicationPause(bool paused) {
    if (!paused) Activate();
}

void PlayfabFacebook::Activate() {
    SocialSdk& sdk = SocialSdk::Current();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    // The completion activates the SDK that was initialised, even if another is installed
    // meanwhile, so that SDK must outlive its initialisation.
    SocialSdk* target = &sdk;
    sdk.Init([target] { target->ActivateApp(); });
}
