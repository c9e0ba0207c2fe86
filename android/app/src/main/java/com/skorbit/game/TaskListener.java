package com.skorbit.game;

import com.google.android.gms.tasks.OnCompleteListener;
import com.google.android.gms.tasks.Task;

/**
 * The completion of one Play services task (sign-in, saved games, achievements, the dependency check),
 * handed to the game's native side under the number it gave when it asked.
 */
final class TaskListener implements OnCompleteListener<Object> {
    private final long token;

    TaskListener(long token) {
        this.token = token;
    }

    private static native void nativeOnComplete(long token, Task<?> task);

    @Override
    public void onComplete(Task<Object> task) {
        nativeOnComplete(token, task);
    }
}
