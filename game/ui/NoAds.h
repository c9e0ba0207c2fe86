#pragma once

#include "engine/core/Cloneable.h"

// Hides its own object when the animation that shows it ends (the clip's last event calls EndAnimation).
class NoAds : public engine::Cloneable<NoAds> {
public:
    void EndAnimation();

    SK_METHODS(NoAds, EndAnimation)
};
