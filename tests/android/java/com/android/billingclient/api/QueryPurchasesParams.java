package com.android.billingclient.api;

public final class QueryPurchasesParams {
    public final String type;

    private QueryPurchasesParams(String type) {
        this.type = type;
    }

    public static Builder newBuilder() {
        return new Builder();
    }

    public static final class Builder {
        private String type;

        public Builder setProductType(String type) {
            this.type = type;
            return this;
        }

        public QueryPurchasesParams build() {
            return new QueryPurchasesParams(type);
        }
    }
}
