#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"

// Feeds the run from above the screen: a row of blocks at a shortening interval and, half an interval
// later, by chance a token and a power-up. The rows grow stronger over four score levels.
class Spawner : public engine::Cloneable<Spawner> {
public:
    std::vector<engine::GameObject*> obstacles;
    std::vector<engine::GameObject*> powerUps;
    std::vector<float> genPercent;
    engine::GameObject* token = nullptr;
    float timeBetweenSpawns = 1.f;
    float reduceTimeBy = 0.05f;
    float minTimeBetweenSpawns = 0.3f;
    int32_t tokenFrequency = 3;
    int32_t powerUpFrequency = 3;
    int32_t secondObstacleAfter = 300;
    int32_t thirdObstacleAfter = 1500;
    int32_t forthObstacleAfter = 4000;
    int8_t levelObstacle = 1;

    void Spawn();
    void CheckObstacle();
    void ObstacleLevelInit() { levelObstacle = 1; }
    void SpawnToken();
    void SpawnPowerUp();
    void BoosterStart();
    void BoostEnd();

    // The row template index for a level, given the template count; -1 when there is none. Draws from
    // Random where the level calls for it.
    static int RowIndexFor(int level, int count);
    // The power-up index that a draw r in [0, 100] picks from the weights; -1 for none.
    static int PowerUpIndexFor(const std::vector<float>& weights, float r);

    SK_METHODS(Spawner, Spawn, SpawnToken, SpawnPowerUp)

private:
    float PaceFactor() const;
};
