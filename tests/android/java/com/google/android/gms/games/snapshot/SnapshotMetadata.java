package com.google.android.gms.games.snapshot;

public interface SnapshotMetadata {
    String getUniqueName();

    long getLastModifiedTimestamp();

    long getPlayedTime();
}
