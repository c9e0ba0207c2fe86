#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/InputEvent.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "game/automation/InputDriver.h"

namespace engine {
class GameObject;
}
class GameManager;
class ScoreManager;

// A simple bot that plays the main scene as a person would, with one finger: it taps the start panel,
// drags to steer toward a gap in the nearest row (or under its weakest block), takes a revive while one
// is offered, gives up when none is, and replays after the game over. It looks at the scene and answers
// with input events, which its platform feeds in like a real finger's.
class AutoPlayer : public InputDriver {
public:
    struct Stats {
        int runs = 0;  // runs that reached play (starts and replays)
        int deaths = 0;
        int best = 0;    // the record's best score
        int score = 0;   // the current run's score
        int tokens = 0;  // tokens picked up over all runs
        int gold = 0;    // the record's gold
        int64_t frames = 0;
        int objects = 0;  // live scene objects
        int pooled = 0;   // copies held by the pool
    };

    // Which revive offers the bot takes (each when it is offered and can be paid); "No thanks" otherwise.
    struct Revives {
        bool ad = true;
        bool gems = true;
    };

    AutoPlayer(int screenWidth, int screenHeight);

    void setRevives(Revives r) { revives_ = r; }

    // One frame: reads the scene as the last frame left it and appends this frame's input.
    void Step(float dt, std::vector<engine::InputEvent>& out) override;

    // Reads the counters that come from the scene (best, score, gold, objects, pooled) now.
    Stats Collect() const;
    static std::string Format(const Stats& s);

    static constexpr int kFinger = 7;

private:
    enum class Phase { Waiting, Playing, Dead, Result };

    void Tap(engine::GameObject* target, std::vector<engine::InputEvent>& out);
    void TapAt(engine::Vector2 p, std::vector<engine::InputEvent>& out);
    void Release(std::vector<engine::InputEvent>& out);
    void Steer(GameManager& gm, float dt, std::vector<engine::InputEvent>& out);
    float ChooseTarget(GameManager& gm);
    void Track(GameManager* gm);
    // The managers, found once and kept while they live (looked up, never made: their own accessors
    // would create empty ones outside the main scene).
    GameManager* Manager();
    ScoreManager* Scores();
    // One walk over the scene for the blocks and the pickups.
    void LookAtScene();

    struct Box {
        float minX, maxX, minY, maxY;
        int hp;
        float fall;  // units per second
    };

    int width_;
    int height_;
    bool fingerDown_ = false;
    engine::Vector2 finger_{};
    bool tapPending_ = false;  // a tap's finger is down and goes up next frame
    engine::Vector2 tapAt_{};
    engine::GameObject* seenScreen_ = nullptr;  // the screen being looked at (start, revive, game over)
    int reviveTries_ = 0;  // the revive screen's offers tried in this showing (ad, gems, then giving up)
    float wait_ = 0.f;     // seconds before the next tap, as a person takes a moment to read a screen
    bool runPending_ = false;
    bool wasOver_ = false;
    int lastTokens_ = 0;
    int tokensBefore_ = 0;  // tokens of runs already ended
    Stats stats_;
    Revives revives_;
    engine::ObjectRef<GameManager> gm_;
    engine::ObjectRef<ScoreManager> score_;
    // What a frame's look found, kept between frames so that looking allocates nothing.
    std::vector<engine::GameObject*> obstacles_, tokens_, threeBullets_, fasterShoots_;
    std::vector<Box> blocks_;
    std::vector<float> spots_, pickups_;
    std::vector<std::pair<float, float>> cover_;
    std::vector<const Box*> column_;
};
