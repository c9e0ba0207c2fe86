/*
 * Schedules the object's destruction once, counting mDestroyTime from Start rather than from
 * creation.
 */
#include "game/run/DestroyTime.h"

#include "engine/core/GameObject.h"

void DestroyTime::Start() {
    engine::Destroy(&gameObject(), mDestroyTime);
}
