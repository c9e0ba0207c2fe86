/*
 * Moves the object towards one x position, then the other, turning round on arrival. Both end
 * points are rebuilt each frame from the current y and z, so other movement on those axes is kept.
 */
#include "game/run/Movements.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

void Movements::Update() {
    Transform& tr = transform();
    const Vector3 pos = tr.position();
    targetVectorX = {targetPositionX, pos.y, pos.z};
    returnVectorX = {returnPositionX, pos.y, pos.z};
    if (!horizontalMovementEnabled) return;
    const float step = movementSpeedX * Time::deltaTime();
    if (!movedHorizontal) {
        tr.setPosition(Vector3::MoveTowards(pos, targetVectorX, step));
        // MoveTowards does not overshoot, so the position meets the target on arrival.
        if (tr.position() == targetVectorX) movedHorizontal = true;
    } else {
        tr.setPosition(Vector3::MoveTowards(pos, returnVectorX, step));
        if (tr.position() == returnVectorX) movedHorizontal = false;
    }
}
