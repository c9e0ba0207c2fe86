package com.google.android.gms.games.leaderboard;

public final class ScoreSubmissionData {
    private final String leaderboardId;

    public ScoreSubmissionData(String leaderboardId) {
        this.leaderboardId = leaderboardId;
    }

    public String getLeaderboardId() {
        return leaderboardId;
    }
}
