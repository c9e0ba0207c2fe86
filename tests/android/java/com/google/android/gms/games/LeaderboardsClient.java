package com.google.android.gms.games;

import android.content.Intent;
import com.google.android.gms.games.leaderboard.ScoreSubmissionData;
import com.google.android.gms.tasks.Task;

public interface LeaderboardsClient {
    Task<ScoreSubmissionData> submitScoreImmediate(String leaderboardId, long score);

    Task<Intent> getAllLeaderboardsIntent();
}
