package com.google.android.gms.common.api;

public final class Status {
    private final int statusCode;

    public Status(int statusCode) {
        this.statusCode = statusCode;
    }

    public int getStatusCode() {
        return statusCode;
    }
}
