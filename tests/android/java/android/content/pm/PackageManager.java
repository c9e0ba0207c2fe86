package android.content.pm;

import skorbit.standin.StandIn;

public class PackageManager {
    public static class NameNotFoundException extends Exception {
        private static final long serialVersionUID = 1L;

        public NameNotFoundException(String name) {
            super(name);
        }
    }

    public PackageInfo getPackageInfo(String packageName, int flags) throws NameNotFoundException {
        if (!"com.skorbit.game".equals(packageName)) throw new NameNotFoundException(packageName);
        PackageInfo info = new PackageInfo();
        info.lastUpdateTime = Long.parseLong(StandIn.scripted("package.lastUpdateTime", "1767225600000"));
        return info;
    }
}
