#pragma once

#include "engine/core/Cloneable.h"

// Keeps its scene object alive across scene loads.
class DontDestroy : public engine::Cloneable<DontDestroy> {
public:
    void Awake() override;
};
