package com.facebook;

import android.content.Context;
import skorbit.standin.StandIn;

public final class FacebookSdk {
    private static volatile boolean initialized;

    public interface InitializeCallback {
        void onInitialized();
    }

    public static boolean isInitialized() {
        return initialized;
    }

    /** Script "social.init": "answer" (the default) or "never". */
    public static synchronized void sdkInitialize(Context applicationContext, InitializeCallback callback) {
        StandIn.maybeThrow("social.init");
        StandIn.record("FacebookSdk.sdkInitialize");
        if ("never".equals(StandIn.scripted("social.init", ""))) return;
        StandIn.post(() -> {
            initialized = true;
            if (callback != null) callback.onInitialized();
        });
    }

    public static void resetForTests() {
        initialized = false;
    }
}
