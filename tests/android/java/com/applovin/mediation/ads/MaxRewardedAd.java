package com.applovin.mediation.ads;

import android.app.Activity;
import com.applovin.mediation.MaxRewardedAdListener;
import java.util.HashMap;
import java.util.Map;
import skorbit.standin.StandInAd;

public final class MaxRewardedAd {
    private static final Map<String, MaxRewardedAd> instances = new HashMap<>();
    private final StandInAd ad;

    private MaxRewardedAd(String adUnitId) {
        ad = new StandInAd(adUnitId, true);
    }

    public static synchronized MaxRewardedAd getInstance(String adUnitId, Activity activity) {
        return instances.computeIfAbsent(adUnitId, MaxRewardedAd::new);
    }

    public static synchronized void resetForTests() {
        instances.clear();
    }

    public void setListener(MaxRewardedAdListener listener) {
        ad.listener = listener;
        ad.rewardedListener = listener;
    }

    public void loadAd() {
        ad.load();
    }

    public boolean isReady() {
        return ad.isReady();
    }

    public void showAd() {
        ad.show();
    }
}
