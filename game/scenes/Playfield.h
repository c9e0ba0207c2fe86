#pragma once

#include "engine/core/GameObject.h"

class RunTemplates;
class Spawner;
class DirectMoving;
class CameraResolution;

// The world of the main scene: the camera with its fit and zoom-out, the two scrolling background
// layers, the player's character with steering, firing, intro, skin, death burst and booster trail, the
// spawner, the clean-up zones and the pool and colour managers.
class Playfield {
public:
    engine::GameObject* player = nullptr;
    Spawner* spawner = nullptr;
    DirectMoving* background = nullptr;
    CameraResolution* camera = nullptr;

    static Playfield Build(const RunTemplates& templates);

private:
    static CameraResolution* BuildCamera();
    static DirectMoving* BuildBackground();
    static engine::GameObject* BuildPlayer(const RunTemplates& templates);
    static Spawner* BuildSpawner(const RunTemplates& templates);
    static void BuildZones();
    static void BuildManagers();
};
