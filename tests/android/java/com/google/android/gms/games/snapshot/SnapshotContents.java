package com.google.android.gms.games.snapshot;

import java.io.IOException;

public interface SnapshotContents {
    byte[] readFully() throws IOException;

    boolean writeBytes(byte[] content);

    boolean isClosed();
}
