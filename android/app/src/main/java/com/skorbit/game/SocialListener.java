package com.skorbit.game;

import com.facebook.FacebookSdk;

/** The end of the social SDK's initialisation, handed to the game's native side. */
final class SocialListener implements FacebookSdk.InitializeCallback {
    private final long target;

    SocialListener(long target) {
        this.target = target;
    }

    private static native void nativeOnInitialized(long target);

    @Override
    public void onInitialized() {
        nativeOnInitialized(target);
    }
}
