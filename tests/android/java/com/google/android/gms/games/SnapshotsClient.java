package com.google.android.gms.games;

import com.google.android.gms.games.snapshot.Snapshot;
import com.google.android.gms.games.snapshot.SnapshotMetadata;
import com.google.android.gms.games.snapshot.SnapshotMetadataChange;
import com.google.android.gms.tasks.Task;

public interface SnapshotsClient {
    int RESOLUTION_POLICY_MANUAL = -1;
    int RESOLUTION_POLICY_LONGEST_PLAYTIME = 1;
    int RESOLUTION_POLICY_LAST_KNOWN_GOOD = 2;
    int RESOLUTION_POLICY_MOST_RECENTLY_MODIFIED = 3;
    int RESOLUTION_POLICY_HIGHEST_PROGRESS = 4;

    Task<DataOrConflict<Snapshot>> open(String fileName, boolean createIfNotFound, int conflictPolicy);

    Task<SnapshotMetadata> commitAndClose(Snapshot snapshot, SnapshotMetadataChange metadataChange);

    Task<Void> discardAndClose(Snapshot snapshot);

    Task<String> delete(SnapshotMetadata metadata);

    Task<DataOrConflict<Snapshot>> resolveConflict(String conflictId, Snapshot snapshot);

    final class DataOrConflict<T> {
        private final T data;
        private final SnapshotConflict conflict;

        public DataOrConflict(T data, SnapshotConflict conflict) {
            this.data = data;
            this.conflict = conflict;
        }

        public boolean isConflict() {
            return conflict != null;
        }

        public T getData() {
            if (conflict != null) throw new IllegalStateException("getData called on a conflict");
            return data;
        }

        public SnapshotConflict getConflict() {
            return conflict;
        }
    }

    final class SnapshotConflict {
        private final String conflictId;
        private final Snapshot snapshot;
        private final Snapshot conflictingSnapshot;

        public SnapshotConflict(String conflictId, Snapshot snapshot, Snapshot conflictingSnapshot) {
            this.conflictId = conflictId;
            this.snapshot = snapshot;
            this.conflictingSnapshot = conflictingSnapshot;
        }

        public String getConflictId() {
            return conflictId;
        }

        public Snapshot getSnapshot() {
            return snapshot;
        }

        public Snapshot getConflictingSnapshot() {
            return conflictingSnapshot;
        }
    }
}
