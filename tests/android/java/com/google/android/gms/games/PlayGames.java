package com.google.android.gms.games;

import android.app.Activity;
import skorbit.standin.StandInGames;

public final class PlayGames {
    public static GamesSignInClient getGamesSignInClient(Activity activity) {
        return StandInGames.signIn;
    }

    public static PlayersClient getPlayersClient(Activity activity) {
        return StandInGames.players;
    }

    public static SnapshotsClient getSnapshotsClient(Activity activity) {
        return StandInGames.snapshots;
    }

    public static AchievementsClient getAchievementsClient(Activity activity) {
        return StandInGames.achievements;
    }

    public static LeaderboardsClient getLeaderboardsClient(Activity activity) {
        return StandInGames.leaderboards;
    }
}
