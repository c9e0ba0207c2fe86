package com.applovin.sdk;

import android.content.Context;

public final class AppLovinSdkInitializationConfiguration {
    private final String sdkKey;
    private final String mediationProvider;

    private AppLovinSdkInitializationConfiguration(Builder b) {
        sdkKey = b.sdkKey;
        mediationProvider = b.mediationProvider;
    }

    public static Builder builder(String sdkKey, Context context) {
        return new Builder(sdkKey);
    }

    public String getSdkKey() {
        return sdkKey;
    }

    public String getMediationProvider() {
        return mediationProvider;
    }

    public static final class Builder {
        private final String sdkKey;
        private String mediationProvider;

        private Builder(String sdkKey) {
            this.sdkKey = sdkKey;
        }

        public Builder setMediationProvider(String provider) {
            mediationProvider = provider;
            return this;
        }

        public AppLovinSdkInitializationConfiguration build() {
            return new AppLovinSdkInitializationConfiguration(this);
        }
    }
}
