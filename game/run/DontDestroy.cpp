/*
 * Marks the whole object, not just this component, to survive scene loads.
 */
#include "game/run/DontDestroy.h"

#include "engine/core/GameObject.h"

void DontDestroy::Awake() {
    engine::DontDestroyOnLoad(&gameObject());
}
