#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"

class GameManager;
class ScoreManager;
class MemoryPool;
class ColorManager;
class Spawner;
class Shoot;
class PlayerMovement;
class PlayerIntro;
class PlayerSkin;
class UIManager;
class CameraResolution;
class DirectMoving;

// A headless engine with a small version of the main scene for the run's tests: the managers, a player
// with its steering and firing, a spawner with row, token and power-up templates, the two clean-up
// zones, the revive and game-over screens, and the main camera. Tests drive it frame by frame.
class RunWorld {
public:
    struct Options {
        bool playerComponentsEnabled = false;  // Shoot and PlayerMovement start disabled, as in the game
        int screenWidth = 1080;
        int screenHeight = 1920;
    };

    RunWorld();
    explicit RunWorld(Options options);
    ~RunWorld();

    // Loads the scene; extra runs at the end of the build, inside the scene.
    void Load(const std::function<void(RunWorld&)>& extra = {});
    // Loads a scene holding only what build makes.
    void LoadBare(const std::function<void(RunWorld&)>& build);

    void Tick(float dt = 0.02f);
    // Ticks in steps of dt until `seconds` of real time have passed.
    void Run(float seconds, float dt = 0.02f);

    // Block and row templates: a row of blocks with the given x positions, all with number hp.
    engine::GameObject* MakeRowTemplate(const std::string& name, std::initializer_list<float> xs,
                                        float curveValue);
    engine::GameObject* MakeBlock(engine::Vector3 pos, float curveValue);
    engine::GameObject* MakePowerUpTemplate(int type, float duration);
    int CountTag(const std::string& tag) const;

    Options options;
    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::Engine> engine;

    GameManager* gm = nullptr;
    ScoreManager* score = nullptr;
    MemoryPool* pool = nullptr;
    ColorManager* colors = nullptr;
    Spawner* spawner = nullptr;
    engine::GameObject* player = nullptr;
    Shoot* shoot = nullptr;
    PlayerMovement* movement = nullptr;
    PlayerIntro* intro = nullptr;
    PlayerSkin* skin = nullptr;
    UIManager* ui = nullptr;
    CameraResolution* camera = nullptr;
    DirectMoving* background = nullptr;
    engine::GameObject* bulletTemplate = nullptr;
    engine::GameObject* bombTemplate = nullptr;
    engine::GameObject* tokenTemplate = nullptr;
    engine::GameObject* blockTemplate = nullptr;
    engine::GameObject* explosionTemplate = nullptr;

private:
    void BuildRunScene();
    void FillBlock(engine::GameObject& block, float curveValue);
    int mLoads = 0;
};
