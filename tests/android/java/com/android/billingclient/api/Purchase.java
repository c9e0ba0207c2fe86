package com.android.billingclient.api;

import java.util.Collections;
import java.util.List;

public class Purchase {
    public @interface PurchaseState {
        int UNSPECIFIED_STATE = 0;
        int PURCHASED = 1;
        int PENDING = 2;
    }

    private final String product;
    private final String token;
    private final String orderId;
    private final int state;
    private final boolean acknowledged;
    private final long time;

    public Purchase(String product, String token, String orderId, int state, boolean acknowledged, long time) {
        this.product = product;
        this.token = token;
        this.orderId = orderId;
        this.state = state;
        this.acknowledged = acknowledged;
        this.time = time;
    }

    public List<String> getProducts() {
        return Collections.singletonList(product);
    }

    public String getPurchaseToken() {
        return token;
    }

    public String getOrderId() {
        return orderId;
    }

    public int getPurchaseState() {
        return state;
    }

    public boolean isAcknowledged() {
        return acknowledged;
    }

    public long getPurchaseTime() {
        return time;
    }
}
