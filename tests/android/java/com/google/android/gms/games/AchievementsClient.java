package com.google.android.gms.games;

import android.content.Intent;
import com.google.android.gms.tasks.Task;

public interface AchievementsClient {
    Task<Void> unlockImmediate(String id);

    Task<Intent> getAchievementsIntent();
}
