package skorbit.standin;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * What the tests steer the SDK stand-ins with: a script of answers by key, a log of the calls the
 * bridges made, and a Java thread of its own that plays the part of Android's UI thread, on which every
 * listener is called. awaitIdle is the tests' bounded join: it returns once that thread has run
 * everything posted to it (or the time is up), never sleeping a fixed time.
 */
public final class StandIn {
    private static final Object lock = new Object();
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> script = new HashMap<>();
    private static int pending;
    private static final ExecutorService ui = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "stand-in UI thread");
        t.setDaemon(true);
        return t;
    });

    private StandIn() {}

    public static void record(String call) {
        synchronized (lock) {
            calls.add(call);
        }
    }

    /** The calls recorded since the last take, one a line. */
    public static String takeCalls() {
        synchronized (lock) {
            String all = String.join("\n", calls);
            calls.clear();
            return all;
        }
    }

    public static void script(String key, String value) {
        synchronized (lock) {
            if (value == null) script.remove(key);
            else script.put(key, value);
        }
    }

    public static String scripted(String key, String fallback) {
        synchronized (lock) {
            return script.getOrDefault(key, fallback);
        }
    }

    /** Throws when the script says "throw" under key: the call then fails the way a broken SDK does. */
    public static void maybeThrow(String key) {
        if ("throw".equals(scripted(key, ""))) throw new IllegalStateException("stand-in " + key + " refused");
    }

    public static void post(Runnable r) {
        synchronized (lock) {
            pending++;
        }
        ui.execute(() -> {
            try {
                r.run();
            } finally {
                synchronized (lock) {
                    pending--;
                    lock.notifyAll();
                }
            }
        });
    }

    /** True once everything posted (and everything that posted in turn) has run. */
    public static boolean awaitIdle(long millis) throws InterruptedException {
        long deadline = System.nanoTime() + millis * 1_000_000L;
        synchronized (lock) {
            while (pending > 0) {
                long left = (deadline - System.nanoTime()) / 1_000_000L;
                if (left <= 0) return false;
                lock.wait(left);
            }
            return true;
        }
    }

    /** A fresh script and log for the next test, once the UI thread is idle. */
    public static void reset() throws InterruptedException {
        awaitIdle(5000);
        synchronized (lock) {
            calls.clear();
            script.clear();
        }
        Stores.reset();
    }

    /** Threads alive in the VM: attaching a native thread adds one, detaching takes it away. */
    public static int threadCount() {
        return Thread.getAllStackTraces().size();
    }
}
