package skorbit.standin;

import com.google.android.gms.common.api.ApiException;
import com.google.android.gms.common.api.Status;
import com.google.android.gms.tasks.OnCompleteListener;
import com.google.android.gms.tasks.RuntimeExecutionException;
import com.google.android.gms.tasks.Task;
import java.util.ArrayList;
import java.util.List;

/** A Play services task whose listeners run on the stand-in UI thread once it completes. */
public final class StandInTask<T> extends Task<T> {
    private final List<OnCompleteListener<T>> listeners = new ArrayList<>();
    private boolean complete;
    private T result;
    private Exception exception;

    private static final List<Runnable> held = new ArrayList<>();

    /**
     * A task that does what the script says under key: "ok" (or nothing: succeeds with result),
     * "fail:STATUS" (an ApiException with that status code), "never", or "hold" (succeeds with result
     * at releaseHeld).
     */
    public static <T> StandInTask<T> scripted(String key, T result) {
        String how = StandIn.scripted(key, "ok");
        StandInTask<T> task = new StandInTask<>();
        if (how.startsWith("fail:")) {
            task.fail(new ApiException(new Status(Integer.parseInt(how.substring(5)))));
        } else if ("hold".equals(how)) {
            synchronized (held) {
                held.add(() -> task.succeed(result));
            }
        } else if (!"never".equals(how)) {
            task.succeed(result);
        }
        return task;
    }

    /** Completes every task held back so far. */
    public static void releaseHeld() {
        List<Runnable> due;
        synchronized (held) {
            due = new ArrayList<>(held);
            held.clear();
        }
        for (Runnable r : due) r.run();
    }

    static void dropHeld() {
        synchronized (held) {
            held.clear();
        }
    }

    public synchronized void succeed(T value) {
        result = value;
        finish();
    }

    public synchronized void fail(Exception e) {
        exception = e;
        finish();
    }

    private void finish() {
        complete = true;
        for (OnCompleteListener<T> l : listeners) StandIn.post(() -> l.onComplete(this));
        listeners.clear();
    }

    @Override
    public synchronized boolean isComplete() {
        return complete;
    }

    @Override
    public synchronized boolean isSuccessful() {
        return complete && exception == null;
    }

    @Override
    public boolean isCanceled() {
        return false;
    }

    @Override
    public synchronized T getResult() {
        if (!complete) throw new IllegalStateException("Task is not yet complete");
        if (exception != null) throw new RuntimeExecutionException(exception);
        return result;
    }

    @Override
    public synchronized Exception getException() {
        return exception;
    }

    @Override
    public synchronized Task<T> addOnCompleteListener(OnCompleteListener<T> listener) {
        if (complete) StandIn.post(() -> listener.onComplete(this));
        else listeners.add(listener);
        return this;
    }
}
