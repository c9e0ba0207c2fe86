package com.android.billingclient.api;

public final class ProductDetails {
    private final String id;
    private final String title;
    private final String description;
    private final OneTimePurchaseOfferDetails offer;

    public ProductDetails(String id, String title, String description, OneTimePurchaseOfferDetails offer) {
        this.id = id;
        this.title = title;
        this.description = description;
        this.offer = offer;
    }

    public String getProductId() {
        return id;
    }

    public String getTitle() {
        return title;
    }

    public String getDescription() {
        return description;
    }

    public OneTimePurchaseOfferDetails getOneTimePurchaseOfferDetails() {
        return offer;
    }

    public static final class OneTimePurchaseOfferDetails {
        private final String formattedPrice;
        private final long micros;
        private final String currency;

        public OneTimePurchaseOfferDetails(String formattedPrice, long micros, String currency) {
            this.formattedPrice = formattedPrice;
            this.micros = micros;
            this.currency = currency;
        }

        public String getFormattedPrice() {
            return formattedPrice;
        }

        public long getPriceAmountMicros() {
            return micros;
        }

        public String getPriceCurrencyCode() {
            return currency;
        }
    }
}
