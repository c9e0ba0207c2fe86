/*
 * Moves a tile up by a fixed distance, keeping its overshoot: at size 10, y -20.5 becomes 19.5.
 */
#include "game/run/RepeatingBackground.h"

#include "engine/core/GameObject.h"

using namespace engine;

void RepeatingBackground::Update() {
    const Vector3 pos = transform().position();
    if (pos.y < -2.f * verticalSize) transform().setPosition({pos.x, pos.y + 4.f * verticalSize, 0.f});
}
