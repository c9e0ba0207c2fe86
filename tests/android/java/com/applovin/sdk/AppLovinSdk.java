package com.applovin.sdk;

import android.content.Context;
import skorbit.standin.StandIn;

public final class AppLovinSdk {
    private static AppLovinSdk instance;
    private boolean initialized;

    public interface SdkInitializationListener {
        void onSdkInitialized(AppLovinSdkConfiguration configuration);
    }

    public static synchronized AppLovinSdk getInstance(Context context) {
        if (instance == null) instance = new AppLovinSdk();
        return instance;
    }

    public static synchronized void resetForTests() {
        instance = null;
    }

    public void initialize(AppLovinSdkInitializationConfiguration configuration,
                           SdkInitializationListener listener) {
        StandIn.maybeThrow("ads.initialize");
        StandIn.record("AppLovinSdk.initialize key=" + configuration.getSdkKey() + " provider="
                       + configuration.getMediationProvider());
        if ("never".equals(StandIn.scripted("ads.initialize", ""))) return;
        StandIn.post(() -> {
            initialized = true;
            listener.onSdkInitialized(new AppLovinSdkConfiguration() {});
        });
    }

    public boolean isInitialized() {
        return initialized;
    }
}
