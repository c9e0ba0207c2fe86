package android.content;

import android.net.ConnectivityManager;
import android.os.Vibrator;
import skorbit.standin.StandIn;

public class ContextWrapper extends Context {
    @Override
    public Object getSystemService(String name) {
        StandIn.maybeThrow("context.getSystemService");
        if (VIBRATOR_SERVICE.equals(name)) {
            return "none".equals(StandIn.scripted("vibrator", "")) ? null : new Vibrator();
        }
        if (CONNECTIVITY_SERVICE.equals(name)) return new ConnectivityManager();
        return null;
    }

    @Override
    public String getPackageName() {
        StandIn.record("getPackageName");
        return StandIn.scripted("packageName", "com.skorbit.game");
    }

    @Override
    public Context getApplicationContext() {
        return this;
    }

    private final android.content.res.AssetManager assets = new android.content.res.AssetManager();

    @Override
    public android.content.res.AssetManager getAssets() {
        return assets;
    }

    @Override
    public java.io.File getFilesDir() {
        return new java.io.File(StandIn.scripted("filesDir", "/nonexistent"));
    }

    @Override
    public android.content.pm.PackageManager getPackageManager() {
        return new android.content.pm.PackageManager();
    }

    @Override
    public void startActivity(Intent intent) {
        StandIn.maybeThrow("startActivity");
        StandIn.record("startActivity " + intent);
    }
}
