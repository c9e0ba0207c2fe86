package com.google.firebase.analytics;

import android.content.Context;
import android.os.Bundle;
import skorbit.standin.StandIn;

public final class FirebaseAnalytics {
    private static final FirebaseAnalytics instance = new FirebaseAnalytics();

    public static class Event {
        public static final String SPEND_VIRTUAL_CURRENCY = "spend_virtual_currency";
    }

    public static class Param {
        public static final String ITEM_NAME = "item_name";
        public static final String VIRTUAL_CURRENCY_NAME = "virtual_currency_name";
        public static final String VALUE = "value";
    }

    public static FirebaseAnalytics getInstance(Context context) {
        return instance;
    }

    public void setAnalyticsCollectionEnabled(boolean enabled) {
        StandIn.record("setAnalyticsCollectionEnabled " + enabled + " on "
                       + (Thread.currentThread().getName().equals("main") ? "main" : "another thread"));
    }

    public void logEvent(String name, Bundle params) {
        StandIn.maybeThrow("analytics.logEvent");
        StandIn.record("logEvent " + name + " " + params);
    }
}
