package android.os;

import skorbit.standin.StandIn;

public class Vibrator {
    public boolean hasVibrator() {
        return !"absent".equals(StandIn.scripted("vibrator", ""));
    }

    public void vibrate(VibrationEffect effect) {
        StandIn.maybeThrow("vibrate");
        StandIn.record("vibrate " + effect);
    }
}
