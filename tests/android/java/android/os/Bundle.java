package android.os;

import java.util.Map;
import java.util.TreeMap;

public final class Bundle {
    private final Map<String, Object> values = new TreeMap<>();

    public Bundle() {}

    public void putString(String key, String value) {
        values.put(key, value);
    }

    public void putLong(String key, long value) {
        values.put(key, value);
    }

    @Override
    public String toString() {
        StringBuilder b = new StringBuilder("{");
        for (Map.Entry<String, Object> e : values.entrySet()) {
            if (b.length() > 1) b.append(", ");
            Object v = e.getValue();
            b.append(e.getKey()).append('=').append(v instanceof Long ? v + "L" : "\"" + v + "\"");
        }
        return b.append('}').toString();
    }
}
