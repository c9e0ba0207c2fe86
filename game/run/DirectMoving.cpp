/*
 * Scales the move by frame time, so the scrolling pace does not depend on frame rate.
 */
#include "game/run/DirectMoving.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

void DirectMoving::Update() {
    transform().Translate(Vector3{0.f, 1.f, 0.f} * (speed * Time::deltaTime()), Space::Self);
}
