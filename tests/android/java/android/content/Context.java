package android.content;

public abstract class Context {
    public static final String VIBRATOR_SERVICE = "vibrator";
    public static final String CONNECTIVITY_SERVICE = "connectivity";

    public abstract Object getSystemService(String name);

    public abstract String getPackageName();

    public abstract Context getApplicationContext();

    public abstract void startActivity(Intent intent);

    public abstract java.io.File getFilesDir();

    public abstract android.content.res.AssetManager getAssets();

    public abstract android.content.pm.PackageManager getPackageManager();
}
