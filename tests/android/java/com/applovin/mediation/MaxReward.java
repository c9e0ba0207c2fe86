package com.applovin.mediation;

public interface MaxReward {
    String getLabel();

    int getAmount();
}
