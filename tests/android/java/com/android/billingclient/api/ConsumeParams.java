package com.android.billingclient.api;

public final class ConsumeParams {
    public final String token;

    private ConsumeParams(String token) {
        this.token = token;
    }

    public static Builder newBuilder() {
        return new Builder();
    }

    public static final class Builder {
        private String token;

        public Builder setPurchaseToken(String token) {
            this.token = token;
            return this;
        }

        public ConsumeParams build() {
            return new ConsumeParams(token);
        }
    }
}
