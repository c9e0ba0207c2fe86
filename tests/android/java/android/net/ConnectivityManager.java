package android.net;

import skorbit.standin.StandIn;

public class ConnectivityManager {
    public Network getActiveNetwork() {
        return "none".equals(StandIn.scripted("network", "wifi")) ? null : new Network();
    }

    public NetworkCapabilities getNetworkCapabilities(Network network) {
        String kind = StandIn.scripted("network", "wifi");
        if ("nocaps".equals(kind)) return null;
        return new NetworkCapabilities("cellular".equals(kind) ? NetworkCapabilities.TRANSPORT_CELLULAR
                                                               : NetworkCapabilities.TRANSPORT_WIFI);
    }
}
