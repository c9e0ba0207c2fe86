package com.google.android.gms.tasks;

public class RuntimeExecutionException extends RuntimeException {
    private static final long serialVersionUID = 1L;

    public RuntimeExecutionException(Throwable cause) {
        super(cause);
    }
}
