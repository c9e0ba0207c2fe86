package com.android.billingclient.api;

import java.util.List;

public final class QueryProductDetailsParams {
    public final List<Product> products;

    private QueryProductDetailsParams(List<Product> products) {
        this.products = products;
    }

    public static Builder newBuilder() {
        return new Builder();
    }

    public static final class Builder {
        private List<Product> products;

        public Builder setProductList(List<Product> products) {
            this.products = products;
            return this;
        }

        public QueryProductDetailsParams build() {
            if (products == null || products.isEmpty()) throw new IllegalArgumentException("Product list cannot be empty.");
            return new QueryProductDetailsParams(products);
        }
    }

    public static final class Product {
        public final String id;
        public final String type;

        private Product(String id, String type) {
            this.id = id;
            this.type = type;
        }

        public static Builder newBuilder() {
            return new Builder();
        }

        public static final class Builder {
            private String id;
            private String type;

            public Builder setProductId(String id) {
                this.id = id;
                return this;
            }

            public Builder setProductType(String type) {
                this.type = type;
                return this;
            }

            public Product build() {
                if (id == null || type == null) throw new IllegalArgumentException("Product id and type are required.");
                return new Product(id, type);
            }
        }
    }
}
