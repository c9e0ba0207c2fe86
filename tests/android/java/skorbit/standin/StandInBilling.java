package skorbit.standin;

import android.app.Activity;
import com.android.billingclient.api.AcknowledgePurchaseParams;
import com.android.billingclient.api.AcknowledgePurchaseResponseListener;
import com.android.billingclient.api.BillingClient;
import com.android.billingclient.api.BillingClientStateListener;
import com.android.billingclient.api.BillingFlowParams;
import com.android.billingclient.api.BillingResult;
import com.android.billingclient.api.ConsumeParams;
import com.android.billingclient.api.ConsumeResponseListener;
import com.android.billingclient.api.ProductDetails;
import com.android.billingclient.api.ProductDetailsResponseListener;
import com.android.billingclient.api.Purchase;
import com.android.billingclient.api.PurchasesResponseListener;
import com.android.billingclient.api.PurchasesUpdatedListener;
import com.android.billingclient.api.QueryProductDetailsParams;
import com.android.billingclient.api.QueryProductDetailsResult;
import com.android.billingclient.api.QueryPurchasesParams;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * The billing client stand-in: the shop's four products (three gem packs, "no_ads"), purchases kept in memory. Script
 * keys: "store.connect" ("ok", "fail:CODE", "never", "throw"), "store.flow" ("buy", the default,
 * "pending", "cancel", "owned", "throw"), "store.consume" / "store.acknowledge" / "store.purchases"
 * ("ok" or "fail:CODE"). Every answer comes on the stand-in UI thread.
 */
public final class StandInBilling extends BillingClient {
    private static StandInBilling last;
    private final PurchasesUpdatedListener updates;
    private BillingClientStateListener state;
    private boolean ready;
    private final Map<String, Purchase> owned = new LinkedHashMap<>();
    private int next = 1;

    public StandInBilling(PurchasesUpdatedListener updates) {
        this.updates = updates;
        synchronized (StandInBilling.class) {
            last = this;
        }
    }

    private static BillingResult result(int code, String message) {
        return BillingResult.newBuilder().setResponseCode(code).setDebugMessage(message).build();
    }

    private static BillingResult scripted(String key) {
        String how = StandIn.scripted(key, "ok");
        if (how.startsWith("fail:")) return result(Integer.parseInt(how.substring(5)), "stand-in " + key + " failed");
        return result(BillingResponseCode.OK, "");
    }

    private static ProductDetails catalogue(String id) {
        switch (id) {
            case "gem_pack_1":
                return new ProductDetails(id, "100 Gems", "A pouch of gems",
                    new ProductDetails.OneTimePurchaseOfferDetails("₩1,200", 1_200_000_000L, "KRW"));
            case "gem_pack_2":
                return new ProductDetails(id, "550 Gems", "A bag of gems",
                    new ProductDetails.OneTimePurchaseOfferDetails("₩5,900", 5_900_000_000L, "KRW"));
            case "gem_pack_3":
                return new ProductDetails(id, "1200 Gems", "A chest of gems",
                    new ProductDetails.OneTimePurchaseOfferDetails("₩11,000", 11_000_000_000L, "KRW"));
            case "no_ads":
                return new ProductDetails(id, "No Ads", "No more interstitials",
                    new ProductDetails.OneTimePurchaseOfferDetails("₩3,900", 3_900_000_000L, "KRW"));
            default:
                return null;
        }
    }

    @Override
    public void startConnection(BillingClientStateListener listener) {
        StandIn.maybeThrow("store.connect");
        StandIn.record("startConnection");
        state = listener;
        if ("never".equals(StandIn.scripted("store.connect", ""))) return;
        BillingResult r = scripted("store.connect");
        StandIn.post(() -> {
            ready = r.getResponseCode() == BillingResponseCode.OK;
            listener.onBillingSetupFinished(r);
        });
    }

    /** The service goes away, as Play's does when it updates itself. */
    public static void disconnect() {
        StandInBilling b;
        synchronized (StandInBilling.class) {
            b = last;
        }
        StandIn.post(() -> {
            b.ready = false;
            b.state.onBillingServiceDisconnected();
        });
    }

    /** Every pending purchase gets paid. */
    public static void completePending() {
        StandInBilling b;
        synchronized (StandInBilling.class) {
            b = last;
        }
        StandIn.post(() -> {
            List<Purchase> paid = new ArrayList<>();
            synchronized (b) {
                for (Map.Entry<String, Purchase> e : b.owned.entrySet()) {
                    Purchase p = e.getValue();
                    if (p.getPurchaseState() != Purchase.PurchaseState.PENDING) continue;
                    Purchase done = new Purchase(p.getProducts().get(0), p.getPurchaseToken(),
                                                 "GPA." + p.getPurchaseToken(), Purchase.PurchaseState.PURCHASED,
                                                 false, p.getPurchaseTime());
                    e.setValue(done);
                    paid.add(done);
                }
            }
            b.updates.onPurchasesUpdated(result(BillingResponseCode.OK, ""), paid);
        });
    }

    @Override
    public boolean isReady() {
        return ready;
    }

    @Override
    public void endConnection() {
        StandIn.record("endConnection");
        ready = false;
    }

    @Override
    public void queryProductDetailsAsync(QueryProductDetailsParams params, ProductDetailsResponseListener listener) {
        StringBuilder ids = new StringBuilder();
        List<ProductDetails> found = new ArrayList<>();
        for (QueryProductDetailsParams.Product p : params.products) {
            ids.append(ids.length() == 0 ? "" : ",").append(p.id).append(':').append(p.type);
            ProductDetails d = catalogue(p.id);
            if (d != null) found.add(d);
        }
        StandIn.record("queryProductDetails " + ids);
        StandIn.post(() -> listener.onProductDetailsResponse(result(BillingResponseCode.OK, ""),
                                                             new QueryProductDetailsResult(found)));
    }

    @Override
    public BillingResult launchBillingFlow(Activity activity, BillingFlowParams params) {
        StandIn.maybeThrow("store.flow");
        String id = params.products.get(0).details.getProductId();
        StandIn.record("launchBillingFlow " + id);
        String how = StandIn.scripted("store.flow", "buy");
        StandIn.post(() -> {
            List<Purchase> list = new ArrayList<>();
            switch (how) {
                case "cancel":
                    updates.onPurchasesUpdated(result(BillingResponseCode.USER_CANCELED, "cancelled"), null);
                    return;
                case "owned":
                    updates.onPurchasesUpdated(result(BillingResponseCode.ITEM_ALREADY_OWNED, "owned"), null);
                    return;
                default:
                    String token = "token-" + next++;
                    boolean pending = "pending".equals(how);
                    Purchase p = new Purchase(id, token, pending ? null : "GPA." + token,
                                              pending ? Purchase.PurchaseState.PENDING : Purchase.PurchaseState.PURCHASED,
                                              false, 1_767_225_600_000L);
                    synchronized (StandInBilling.this) {
                        owned.put(token, p);
                    }
                    list.add(p);
                    updates.onPurchasesUpdated(result(BillingResponseCode.OK, ""), list);
            }
        });
        return result(BillingResponseCode.OK, "");
    }

    @Override
    public synchronized void consumeAsync(ConsumeParams params, ConsumeResponseListener listener) {
        StandIn.record("consume " + params.token);
        BillingResult r = owned.remove(params.token) != null ? scripted("store.consume")
                                                             : result(BillingResponseCode.ITEM_NOT_OWNED, "not owned");
        StandIn.post(() -> listener.onConsumeResponse(r, params.token));
    }

    @Override
    public synchronized void acknowledgePurchase(AcknowledgePurchaseParams params, AcknowledgePurchaseResponseListener listener) {
        StandIn.record("acknowledge " + params.token);
        Purchase p = owned.get(params.token);
        if (p != null) {
            owned.put(params.token, new Purchase(p.getProducts().get(0), p.getPurchaseToken(), p.getOrderId(),
                                                 p.getPurchaseState(), true, p.getPurchaseTime()));
        }
        BillingResult r = p != null ? scripted("store.acknowledge") : result(BillingResponseCode.ITEM_NOT_OWNED, "not owned");
        StandIn.post(() -> listener.onAcknowledgePurchaseResponse(r));
    }

    @Override
    public synchronized void queryPurchasesAsync(QueryPurchasesParams params, PurchasesResponseListener listener) {
        StandIn.record("queryPurchases " + params.type);
        List<Purchase> list = new ArrayList<>(owned.values());
        BillingResult r = scripted("store.purchases");
        StandIn.post(() -> listener.onQueryPurchasesResponse(r, list));
    }
}
