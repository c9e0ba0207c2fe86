package com.android.billingclient.api;

public final class AcknowledgePurchaseParams {
    public final String token;

    private AcknowledgePurchaseParams(String token) {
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

        public AcknowledgePurchaseParams build() {
            return new AcknowledgePurchaseParams(token);
        }
    }
}
