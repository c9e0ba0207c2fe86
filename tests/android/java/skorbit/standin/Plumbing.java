package skorbit.standin;

/** Small things for the tests of the JNI plumbing itself. */
public final class Plumbing {
    private Plumbing() {}

    public static String echo(String s) {
        return s;
    }

    public static int length(String s) {
        return s.length();
    }

    public static void refuse(String why) {
        throw new IllegalArgumentException(why);
    }

    public static String threadName() {
        return Thread.currentThread().getName();
    }
}
