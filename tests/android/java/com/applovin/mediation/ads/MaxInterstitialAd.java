package com.applovin.mediation.ads;

import android.app.Activity;
import com.applovin.mediation.MaxAdListener;
import skorbit.standin.StandInAd;

public class MaxInterstitialAd {
    private final StandInAd ad;

    public MaxInterstitialAd(String adUnitId, Activity activity) {
        ad = new StandInAd(adUnitId, false);
    }

    public void setListener(MaxAdListener listener) {
        ad.listener = listener;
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
