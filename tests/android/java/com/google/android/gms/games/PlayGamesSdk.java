package com.google.android.gms.games;

import android.content.Context;
import skorbit.standin.StandIn;

public final class PlayGamesSdk {
    public static void initialize(Context context) {
        StandIn.record("PlayGamesSdk.initialize");
    }
}
