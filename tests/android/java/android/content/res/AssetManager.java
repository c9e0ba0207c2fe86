package android.content.res;

import java.io.File;
import java.io.FileInputStream;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.InputStream;
import java.util.Arrays;
import skorbit.standin.StandIn;

/** The APK's assets, played by a folder of the test's ("assets.folder" in the script). */
public final class AssetManager {
    private static File root() {
        return new File(StandIn.scripted("assets.folder", "/nonexistent"));
    }

    public final String[] list(String path) throws IOException {
        File dir = path.isEmpty() ? root() : new File(root(), path);
        String[] names = dir.list();
        if (names == null) return new String[0];
        Arrays.sort(names);
        return names;
    }

    public final InputStream open(String fileName) throws IOException {
        if (fileName.equals(StandIn.scripted("assets.broken", ""))) throw new IOException("stand-in asset unreadable");
        File f = new File(root(), fileName);
        if (!f.isFile()) throw new FileNotFoundException(fileName);
        StandIn.record("open " + fileName);
        return new FileInputStream(f);
    }
}
