package skorbit.standin;

import android.content.Intent;
import com.google.android.gms.games.AchievementsClient;
import com.google.android.gms.games.AuthenticationResult;
import com.google.android.gms.games.GamesSignInClient;
import com.google.android.gms.games.LeaderboardsClient;
import com.google.android.gms.games.Player;
import com.google.android.gms.games.PlayersClient;
import com.google.android.gms.games.SnapshotsClient;
import com.google.android.gms.games.leaderboard.ScoreSubmissionData;
import com.google.android.gms.games.snapshot.Snapshot;
import com.google.android.gms.games.snapshot.SnapshotContents;
import com.google.android.gms.games.snapshot.SnapshotMetadata;
import com.google.android.gms.games.snapshot.SnapshotMetadataChange;
import com.google.android.gms.tasks.Task;
import java.io.IOException;
import java.util.HashMap;
import java.util.Map;

/**
 * Play Games stand-ins. Script keys: "games.auth" (the silent check: "no", the default, or "yes"),
 * "games.signIn" ("yes", the default, "no", "fail:STATUS", "never"), "games.player.id",
 * "games.player.name", "games.open" ("ok", "fail:STATUS", "never", "conflict": one conflict, then the
 * data), "games.read" ("throw": an IOException), "games.commit", "games.unlock", "games.score",
 * "games.intent" ("ok" or "fail:STATUS"). Saved games live in memory until the next reset.
 */
public final class StandInGames {
    static final Map<String, byte[]> files = new HashMap<>();
    static boolean signedIn;

    static void reset() {
        files.clear();
        signedIn = false;
    }

    /** A saved game as the cloud holds it (tests read what the bridge wrote). */
    public static synchronized byte[] file(String name) {
        return files.get(name);
    }

    public static synchronized void putFile(String name, byte[] bytes) {
        files.put(name, bytes.clone());
    }

    static final class StandInSnapshot implements Snapshot, SnapshotContents, SnapshotMetadata {
        final String name;
        final long modified;
        final long played;
        byte[] contents;
        boolean closed;

        StandInSnapshot(String name, byte[] contents, long modified, long played) {
            this.name = name;
            this.contents = contents;
            this.modified = modified;
            this.played = played;
        }

        public SnapshotMetadata getMetadata() {
            return this;
        }

        public SnapshotContents getSnapshotContents() {
            return this;
        }

        public byte[] readFully() throws IOException {
            if ("throw".equals(StandIn.scripted("games.read", ""))) throw new IOException("stand-in read failed");
            return contents == null ? new byte[0] : contents.clone();
        }

        public boolean writeBytes(byte[] content) {
            if (closed) throw new IllegalStateException("snapshot closed");
            contents = content.clone();
            return true;
        }

        public boolean isClosed() {
            return closed;
        }

        public String getUniqueName() {
            return name;
        }

        public long getLastModifiedTimestamp() {
            return modified;
        }

        public long getPlayedTime() {
            return played;
        }
    }

    public static final GamesSignInClient signIn = new GamesSignInClient() {
        public Task<AuthenticationResult> isAuthenticated() {
            StandIn.record("isAuthenticated");
            boolean yes = "yes".equals(StandIn.scripted("games.auth", "no"));
            if (yes) signedIn = true;
            return StandInTask.scripted("games.auth.task", new AuthenticationResult(yes));
        }

        public Task<AuthenticationResult> signIn() {
            StandIn.record("signIn");
            String how = StandIn.scripted("games.signIn", "yes");
            if (how.startsWith("fail:") || "never".equals(how)) return StandInTask.scripted("games.signIn", null);
            boolean yes = "yes".equals(how);
            if (yes) signedIn = true;
            return StandInTask.scripted("games.signIn.task", new AuthenticationResult(yes));
        }
    };

    public static final PlayersClient players = () -> {
        StandIn.record("getCurrentPlayer");
        String id = StandIn.scripted("games.player.id", "g0123456789");
        String name = StandIn.scripted("games.player.name", "Player One");
        return StandInTask.scripted("games.player", new Player() {
            public String getPlayerId() {
                return id;
            }

            public String getDisplayName() {
                return name;
            }
        });
    };

    public static final SnapshotsClient snapshots = new SnapshotsClient() {
        public Task<DataOrConflict<Snapshot>> open(String fileName, boolean createIfNotFound, int policy) {
            StandIn.maybeThrow("games.open");
            StandIn.record("open " + fileName + " create=" + createIfNotFound + " policy=" + policy);
            StandInSnapshot mine;
            synchronized (StandInGames.class) {
                mine = new StandInSnapshot(fileName, files.get(fileName), 100, 50);
            }
            if ("conflict".equals(StandIn.scripted("games.open", ""))) {
                StandIn.script("games.open", "ok");
                StandInSnapshot other = new StandInSnapshot(fileName, new byte[] {9, 9}, 200, 10);
                StandInTask<DataOrConflict<Snapshot>> task = new StandInTask<>();
                task.succeed(new DataOrConflict<>(null, new SnapshotConflict("conflict-1", mine, other)));
                return task;
            }
            return StandInTask.scripted("games.open", new DataOrConflict<>(mine, null));
        }

        public Task<DataOrConflict<Snapshot>> resolveConflict(String conflictId, Snapshot snapshot) {
            StandInSnapshot s = (StandInSnapshot) snapshot;
            StandIn.record("resolveConflict " + conflictId + " modified=" + s.modified + " played=" + s.played);
            return StandInTask.scripted("games.resolve", new DataOrConflict<>(snapshot, null));
        }

        public Task<SnapshotMetadata> commitAndClose(Snapshot snapshot, SnapshotMetadataChange change) {
            StandInSnapshot s = (StandInSnapshot) snapshot;
            StandIn.record("commitAndClose " + s.name + " " + (s.contents == null ? 0 : s.contents.length)
                           + " bytes" + (change == SnapshotMetadataChange.EMPTY_CHANGE ? " EMPTY_CHANGE" : ""));
            if (s.closed) throw new IllegalStateException("snapshot closed");
            s.closed = true;
            StandInTask<SnapshotMetadata> task = StandInTask.scripted("games.commit", s);
            if (task.isSuccessful()) {
                synchronized (StandInGames.class) {
                    files.put(s.name, s.contents == null ? new byte[0] : s.contents.clone());
                }
            }
            return task;
        }

        public Task<Void> discardAndClose(Snapshot snapshot) {
            StandInSnapshot s = (StandInSnapshot) snapshot;
            StandIn.record("discardAndClose " + s.name);
            s.closed = true;
            return StandInTask.scripted("games.discard", null);
        }

        public Task<String> delete(SnapshotMetadata metadata) {
            StandIn.record("delete " + metadata.getUniqueName());
            synchronized (StandInGames.class) {
                files.remove(metadata.getUniqueName());
            }
            return StandInTask.scripted("games.delete", metadata.getUniqueName());
        }
    };

    public static final AchievementsClient achievements = new AchievementsClient() {
        public Task<Void> unlockImmediate(String id) {
            StandIn.record("unlockImmediate " + id);
            return StandInTask.scripted("games.unlock", null);
        }

        public Task<Intent> getAchievementsIntent() {
            StandIn.record("getAchievementsIntent");
            return StandInTask.scripted("games.intent", new Intent("achievements"));
        }
    };

    public static final LeaderboardsClient leaderboards = new LeaderboardsClient() {
        public Task<ScoreSubmissionData> submitScoreImmediate(String leaderboardId, long score) {
            StandIn.record("submitScoreImmediate " + leaderboardId + " " + score);
            return StandInTask.scripted("games.score", new ScoreSubmissionData(leaderboardId));
        }

        public Task<Intent> getAllLeaderboardsIntent() {
            StandIn.record("getAllLeaderboardsIntent");
            return StandInTask.scripted("games.intent", new Intent("leaderboards"));
        }
    };
}
