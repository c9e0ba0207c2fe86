package android.app;

import android.content.ContextWrapper;
import android.content.Intent;
import android.content.res.AssetManager;
import skorbit.standin.StandIn;

public class Activity extends ContextWrapper {
    private final Application application = new Application();
    private final AssetManager assets = new AssetManager();

    public final Application getApplication() {
        return application;
    }

    public AssetManager getAssets() {
        return assets;
    }

    public void startActivityForResult(Intent intent, int requestCode) {
        StandIn.maybeThrow("startActivityForResult");
        StandIn.record("startActivityForResult " + requestCode + " " + intent);
    }
}
