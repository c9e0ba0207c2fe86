package com.android.billingclient.api;

import android.app.Activity;
import android.content.Context;
import skorbit.standin.StandInBilling;

public abstract class BillingClient {
    public @interface BillingResponseCode {
        int SERVICE_TIMEOUT = -3;
        int FEATURE_NOT_SUPPORTED = -2;
        int SERVICE_DISCONNECTED = -1;
        int OK = 0;
        int USER_CANCELED = 1;
        int SERVICE_UNAVAILABLE = 2;
        int BILLING_UNAVAILABLE = 3;
        int ITEM_UNAVAILABLE = 4;
        int DEVELOPER_ERROR = 5;
        int ERROR = 6;
        int ITEM_ALREADY_OWNED = 7;
        int ITEM_NOT_OWNED = 8;
        int NETWORK_ERROR = 12;
    }

    public @interface ProductType {
        String INAPP = "inapp";
        String SUBS = "subs";
    }

    public static Builder newBuilder(Context context) {
        return new Builder();
    }

    public abstract void startConnection(BillingClientStateListener listener);

    public abstract boolean isReady();

    public abstract void endConnection();

    public abstract void queryProductDetailsAsync(QueryProductDetailsParams params,
                                                  ProductDetailsResponseListener listener);

    public abstract BillingResult launchBillingFlow(Activity activity, BillingFlowParams params);

    public abstract void consumeAsync(ConsumeParams params, ConsumeResponseListener listener);

    public abstract void acknowledgePurchase(AcknowledgePurchaseParams params,
                                             AcknowledgePurchaseResponseListener listener);

    public abstract void queryPurchasesAsync(QueryPurchasesParams params, PurchasesResponseListener listener);

    public static final class Builder {
        private PurchasesUpdatedListener listener;
        private boolean pending;

        public Builder setListener(PurchasesUpdatedListener listener) {
            this.listener = listener;
            return this;
        }

        public Builder enablePendingPurchases(PendingPurchasesParams params) {
            pending = params != null && params.oneTimeProducts;
            return this;
        }

        public BillingClient build() {
            if (listener == null) throw new IllegalArgumentException("Please provide a valid listener for purchases updates.");
            if (!pending) throw new IllegalArgumentException("Pending purchases for one-time products must be supported.");
            return new StandInBilling(listener);
        }
    }
}
