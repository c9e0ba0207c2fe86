package android.content;

import java.util.LinkedHashMap;
import java.util.Map;

public class Intent {
    public static final String ACTION_SEND = "android.intent.action.SEND";
    public static final String ACTION_CHOOSER = "android.intent.action.CHOOSER";
    public static final String EXTRA_SUBJECT = "android.intent.extra.SUBJECT";
    public static final String EXTRA_TITLE = "android.intent.extra.TITLE";
    public static final String EXTRA_TEXT = "android.intent.extra.TEXT";
    public static final String EXTRA_INTENT = "android.intent.extra.INTENT";

    private String action;
    private String type;
    private final Map<String, String> extras = new LinkedHashMap<>();
    private Intent target;

    public Intent() {}

    public Intent(String action) {
        this.action = action;
    }

    public Intent setAction(String action) {
        this.action = action;
        return this;
    }

    public Intent setType(String type) {
        this.type = type;
        return this;
    }

    public Intent putExtra(String name, String value) {
        extras.put(name, value);
        return this;
    }

    public static Intent createChooser(Intent target, CharSequence title) {
        Intent chooser = new Intent(ACTION_CHOOSER);
        chooser.target = target;
        if (title != null) chooser.putExtra(EXTRA_TITLE, title.toString());
        return chooser;
    }

    @Override
    public String toString() {
        StringBuilder b = new StringBuilder("Intent{").append(action);
        if (type != null) b.append(" type=").append(type);
        for (Map.Entry<String, String> e : extras.entrySet()) {
            b.append(' ').append(e.getKey().replace("android.intent.extra.", "")).append('=').append(e.getValue());
        }
        if (target != null) b.append(" target=").append(target);
        return b.append('}').toString();
    }
}
