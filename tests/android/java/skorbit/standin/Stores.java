package skorbit.standin;

import com.applovin.mediation.ads.MaxRewardedAd;
import com.applovin.sdk.AppLovinSdk;
import com.facebook.FacebookSdk;

/** Puts every stand-in SDK back to its state at start. */
final class Stores {
    private Stores() {}

    static synchronized void reset() {
        AppLovinSdk.resetForTests();
        MaxRewardedAd.resetForTests();
        FacebookSdk.resetForTests();
        StandInTask.dropHeld();
        synchronized (StandInGames.class) {
            StandInGames.reset();
        }
    }
}
