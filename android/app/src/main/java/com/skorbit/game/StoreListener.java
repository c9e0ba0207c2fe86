package com.skorbit.game;

import com.android.billingclient.api.AcknowledgePurchaseResponseListener;
import com.android.billingclient.api.BillingClientStateListener;
import com.android.billingclient.api.BillingResult;
import com.android.billingclient.api.ConsumeResponseListener;
import com.android.billingclient.api.ProductDetailsResponseListener;
import com.android.billingclient.api.Purchase;
import com.android.billingclient.api.PurchasesResponseListener;
import com.android.billingclient.api.PurchasesUpdatedListener;
import com.android.billingclient.api.QueryProductDetailsResult;
import java.util.List;

/**
 * Play Billing's answers, handed as they come to the game's native side. A listener made for the
 * billing client as a whole (its purchases updates, its connection) names the bridge by target; one
 * made for a single request (a product query, a consume, an acknowledgement, an owned-purchases query)
 * also carries that request's number.
 */
final class StoreListener implements PurchasesUpdatedListener, BillingClientStateListener,
        ProductDetailsResponseListener, PurchasesResponseListener, ConsumeResponseListener,
        AcknowledgePurchaseResponseListener {
    static final int SETUP_FINISHED = 0;
    static final int DISCONNECTED = 1;
    static final int CONSUMED = 2;
    static final int ACKNOWLEDGED = 3;

    private final long target;
    private final long request;

    StoreListener(long target, long request) {
        this.target = target;
        this.request = request;
    }

    private static native void nativeOnResult(long target, long request, int event, BillingResult result,
                                              String purchaseToken);

    private static native void nativeOnPurchases(long target, long request, BillingResult result,
                                                 List<Purchase> purchases);

    private static native void nativeOnProducts(long target, long request, BillingResult result,
                                                QueryProductDetailsResult products);

    @Override
    public void onPurchasesUpdated(BillingResult result, List<Purchase> purchases) {
        nativeOnPurchases(target, 0, result, purchases);
    }

    @Override
    public void onBillingSetupFinished(BillingResult result) {
        nativeOnResult(target, 0, SETUP_FINISHED, result, null);
    }

    @Override
    public void onBillingServiceDisconnected() {
        nativeOnResult(target, 0, DISCONNECTED, null, null);
    }

    @Override
    public void onProductDetailsResponse(BillingResult result, QueryProductDetailsResult products) {
        nativeOnProducts(target, request, result, products);
    }

    @Override
    public void onQueryPurchasesResponse(BillingResult result, List<Purchase> purchases) {
        nativeOnPurchases(target, request, result, purchases);
    }

    @Override
    public void onConsumeResponse(BillingResult result, String purchaseToken) {
        nativeOnResult(target, request, CONSUMED, result, purchaseToken);
    }

    @Override
    public void onAcknowledgePurchaseResponse(BillingResult result) {
        nativeOnResult(target, request, ACKNOWLEDGED, result, null);
    }
}
