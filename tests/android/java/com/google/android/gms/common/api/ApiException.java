package com.google.android.gms.common.api;

public class ApiException extends Exception {
    private static final long serialVersionUID = 1L;
    protected final Status mStatus;

    public ApiException(Status status) {
        super(status.getStatusCode() + ": stand-in failure");
        mStatus = status;
    }

    public int getStatusCode() {
        return mStatus.getStatusCode();
    }

    public Status getStatus() {
        return mStatus;
    }
}
