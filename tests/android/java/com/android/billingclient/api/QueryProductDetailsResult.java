package com.android.billingclient.api;

import java.util.List;

public final class QueryProductDetailsResult {
    private final List<ProductDetails> details;

    public QueryProductDetailsResult(List<ProductDetails> details) {
        this.details = details;
    }

    public List<ProductDetails> getProductDetailsList() {
        return details;
    }
}
