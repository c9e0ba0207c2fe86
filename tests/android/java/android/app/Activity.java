package android.app;

import android.content.ContextWrapper;
import android.content.Intent;
import skorbit.standin.StandIn;

public class Activity extends ContextWrapper {
    private final Application application = new Application();

    public final Application getApplication() {
        return application;
    }

    public void startActivityForResult(Intent intent, int requestCode) {
        StandIn.maybeThrow("startActivityForResult");
        StandIn.record("startActivityForResult " + requestCode + " " + intent);
    }
}
