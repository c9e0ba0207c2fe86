package com.android.billingclient.api;

public final class PendingPurchasesParams {
    final boolean oneTimeProducts;

    private PendingPurchasesParams(boolean oneTimeProducts) {
        this.oneTimeProducts = oneTimeProducts;
    }

    public static Builder newBuilder() {
        return new Builder();
    }

    public static final class Builder {
        private boolean oneTime;

        public Builder enableOneTimeProducts() {
            oneTime = true;
            return this;
        }

        public PendingPurchasesParams build() {
            return new PendingPurchasesParams(oneTime);
        }
    }
}
