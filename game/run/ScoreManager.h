#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Cloneable.h"
#include "game/run/Singleton.h"

namespace engine {
class Text;
class Animation;
}  // namespace engine

// The current run's score and token count. Each token is also paid out at once as one gold.
class ScoreManager : public engine::Cloneable<ScoreManager, Singleton<ScoreManager>> {
public:
    engine::Text* scoreText = nullptr;
    engine::Animation* scoreTextAnim = nullptr;
    int32_t score = 0;
    int32_t token = 0;

    void Start() override;

    void Init();
    void SetEnable(bool isEnable);
    void IncrementScore(int value);
    void IncrementToken();
    void IncrementScoreContinously();
    // Writes the score display directly (replay shows "0" before the first change).
    void SetScoreText(const std::string& text);

    SK_METHODS(ScoreManager, IncrementScoreContinously)

private:
    void ShowScore();
};
