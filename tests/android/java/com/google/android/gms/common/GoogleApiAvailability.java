package com.google.android.gms.common;

import android.app.Activity;
import android.content.Context;
import com.google.android.gms.tasks.Task;
import skorbit.standin.StandIn;
import skorbit.standin.StandInTask;

public class GoogleApiAvailability {
    private static final GoogleApiAvailability instance = new GoogleApiAvailability();

    public static GoogleApiAvailability getInstance() {
        return instance;
    }

    public int isGooglePlayServicesAvailable(Context context) {
        return Integer.parseInt(StandIn.scripted("analytics.available", "0"));
    }

    /** Script "analytics.fix": "ok" (the default), "fail", "never". */
    public Task<Void> makeGooglePlayServicesAvailable(Activity activity) {
        StandIn.maybeThrow("analytics.fix");
        StandIn.record("makeGooglePlayServicesAvailable");
        return StandInTask.scripted("analytics.fix", null);
    }
}
