#pragma once

#include "engine/core/Cloneable.h"
#include "game/ui/CollectionSlot.h"

// A slot of the projectile screen.
class ProjectileUI_slot : public engine::Cloneable<ProjectileUI_slot, CollectionSlot> {
public:
    SK_METHODS(ProjectileUI_slot, OnClick)
};
