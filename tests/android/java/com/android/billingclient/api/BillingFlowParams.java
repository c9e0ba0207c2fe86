package com.android.billingclient.api;

import java.util.List;

public final class BillingFlowParams {
    public final List<ProductDetailsParams> products;

    private BillingFlowParams(List<ProductDetailsParams> products) {
        this.products = products;
    }

    public static Builder newBuilder() {
        return new Builder();
    }

    public static final class Builder {
        private List<ProductDetailsParams> products;

        public Builder setProductDetailsParamsList(List<ProductDetailsParams> products) {
            this.products = products;
            return this;
        }

        public BillingFlowParams build() {
            return new BillingFlowParams(products);
        }
    }

    public static final class ProductDetailsParams {
        public final ProductDetails details;

        private ProductDetailsParams(ProductDetails details) {
            this.details = details;
        }

        public static Builder newBuilder() {
            return new Builder();
        }

        public static final class Builder {
            private ProductDetails details;

            public Builder setProductDetails(ProductDetails details) {
                this.details = details;
                return this;
            }

            public ProductDetailsParams build() {
                return new ProductDetailsParams(details);
            }
        }
    }
}
