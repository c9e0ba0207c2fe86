#pragma once

#include "engine/core/Math.h"

namespace engine {

// Anything with a tint that tweens and animations may drive (sprites, texts, images). Found on an
// object with GetComponent<ColorTarget>().
class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color color() const = 0;
    virtual void setColor(Color c) = 0;
};

}  // namespace engine
