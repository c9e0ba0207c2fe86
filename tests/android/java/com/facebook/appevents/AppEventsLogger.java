package com.facebook.appevents;

import android.app.Application;
import com.facebook.FacebookSdk;
import skorbit.standin.StandIn;

public class AppEventsLogger {
    public static void activateApp(Application application) {
        if (!FacebookSdk.isInitialized()) throw new IllegalStateException("The SDK has not been initialized");
        StandIn.record("AppEventsLogger.activateApp " + (application != null ? "with the application" : "null"));
    }
}
