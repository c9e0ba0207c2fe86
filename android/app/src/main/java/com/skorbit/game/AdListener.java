package com.skorbit.game;

import com.applovin.mediation.MaxAd;
import com.applovin.mediation.MaxError;
import com.applovin.mediation.MaxReward;
import com.applovin.mediation.MaxRewardedAdListener;
import com.applovin.sdk.AppLovinSdk;
import com.applovin.sdk.AppLovinSdkConfiguration;

/**
 * The ad SDK's events, handed as they come to the game's native side, which reads what it needs and
 * hands it to the frame loop. One listener per ad object (rewarded ads and interstitials alike: the
 * rewarded listener extends the interstitial one) and one for the SDK's start-up.
 */
final class AdListener implements MaxRewardedAdListener, AppLovinSdk.SdkInitializationListener {
    static final int INITIALIZED = 0;
    static final int LOADED = 1;
    static final int LOAD_FAILED = 2;
    static final int DISPLAYED = 3;
    static final int CLICKED = 4;
    static final int DISPLAY_FAILED = 5;
    static final int HIDDEN = 6;
    static final int REWARDED = 7;

    private final long target;
    private final boolean rewarded;

    AdListener(long target, boolean rewarded) {
        this.target = target;
        this.rewarded = rewarded;
    }

    private static native void nativeOnAdEvent(long target, boolean rewarded, int event, String adUnitId,
                                               MaxAd ad, MaxError error, MaxReward reward);

    @Override
    public void onSdkInitialized(AppLovinSdkConfiguration configuration) {
        nativeOnAdEvent(target, rewarded, INITIALIZED, null, null, null, null);
    }

    @Override
    public void onAdLoaded(MaxAd ad) {
        nativeOnAdEvent(target, rewarded, LOADED, null, ad, null, null);
    }

    @Override
    public void onAdLoadFailed(String adUnitId, MaxError error) {
        nativeOnAdEvent(target, rewarded, LOAD_FAILED, adUnitId, null, error, null);
    }

    @Override
    public void onAdDisplayed(MaxAd ad) {
        nativeOnAdEvent(target, rewarded, DISPLAYED, null, ad, null, null);
    }

    @Override
    public void onAdClicked(MaxAd ad) {
        nativeOnAdEvent(target, rewarded, CLICKED, null, ad, null, null);
    }

    @Override
    public void onAdDisplayFailed(MaxAd ad, MaxError error) {
        nativeOnAdEvent(target, rewarded, DISPLAY_FAILED, null, ad, error, null);
    }

    @Override
    public void onAdHidden(MaxAd ad) {
        nativeOnAdEvent(target, rewarded, HIDDEN, null, ad, null, null);
    }

    @Override
    public void onUserRewarded(MaxAd ad, MaxReward reward) {
        nativeOnAdEvent(target, rewarded, REWARDED, null, ad, null, reward);
    }
}
