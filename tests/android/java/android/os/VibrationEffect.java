package android.os;

public abstract class VibrationEffect {
    public static final int DEFAULT_AMPLITUDE = -1;

    public static VibrationEffect createOneShot(long milliseconds, int amplitude) {
        if (milliseconds <= 0) throw new IllegalArgumentException("timing must be positive");
        return new OneShot(milliseconds, amplitude);
    }

    private static final class OneShot extends VibrationEffect {
        private final long milliseconds;
        private final int amplitude;

        OneShot(long milliseconds, int amplitude) {
            this.milliseconds = milliseconds;
            this.amplitude = amplitude;
        }

        @Override
        public String toString() {
            return "OneShot{" + milliseconds + " ms, amplitude " + amplitude + "}";
        }
    }
}
