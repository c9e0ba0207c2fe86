package skorbit.standin;

import com.applovin.mediation.MaxAd;
import com.applovin.mediation.MaxAdListener;
import com.applovin.mediation.MaxError;
import com.applovin.mediation.MaxReward;
import com.applovin.mediation.MaxRewardedAdListener;

/**
 * One ad object of the mediation stand-in. The script decides, by "ads.load" and "ads.show" (or
 * "ads.load.UNIT" for one unit): loads answer "loaded" (the default), "fail:CODE" or "never";
 * shows play "reward" (displayed, rewarded, hidden: the default), "hide" (closed early), "fail:CODE";
 * "throw" makes the call itself throw. Every event comes on the stand-in UI thread.
 */
public final class StandInAd {
    public MaxAdListener listener;
    public MaxRewardedAdListener rewardedListener;
    private final String unit;
    private final boolean rewarded;
    private volatile boolean ready;

    public StandInAd(String unit, boolean rewarded) {
        this.unit = unit;
        this.rewarded = rewarded;
    }

    private String step(String what) {
        return StandIn.scripted("ads." + what + "." + unit, StandIn.scripted("ads." + what, ""));
    }

    private static MaxError error(int code) {
        return new MaxError() {
            public int getCode() {
                return code;
            }

            public String getMessage() {
                return "stand-in error " + code;
            }
        };
    }

    private MaxAd ad() {
        return () -> unit;
    }

    public void load() {
        if ("throw".equals(step("load"))) throw new IllegalStateException("stand-in load refused");
        StandIn.record((rewarded ? "rewarded" : "interstitial") + ".loadAd " + unit);
        String how = step("load");
        if ("never".equals(how)) return;
        StandIn.post(() -> {
            if (how.startsWith("fail:")) {
                listener.onAdLoadFailed(unit, error(Integer.parseInt(how.substring(5))));
            } else {
                ready = true;
                listener.onAdLoaded(ad());
            }
        });
    }

    public boolean isReady() {
        return ready;
    }

    public void show() {
        if ("throw".equals(step("show"))) throw new IllegalStateException("stand-in show refused");
        StandIn.record((rewarded ? "rewarded" : "interstitial") + ".showAd " + unit);
        String how = step("show");
        boolean wasReady = ready;
        ready = false;
        StandIn.post(() -> {
            if (!wasReady || how.startsWith("fail:")) {
                listener.onAdDisplayFailed(ad(), error(how.startsWith("fail:") ? Integer.parseInt(how.substring(5)) : -24));
                return;
            }
            listener.onAdDisplayed(ad());
            if (rewarded && !"hide".equals(how)) {
                String label = StandIn.scripted("ads.reward.label", "coins");
                int amount = Integer.parseInt(StandIn.scripted("ads.reward.amount", "1"));
                rewardedListener.onUserRewarded(ad(), new MaxReward() {
                    public String getLabel() {
                        return label;
                    }

                    public int getAmount() {
                        return amount;
                    }
                });
            }
            listener.onAdHidden(ad());
        });
    }
}
