#pragma once

#include <vector>

#include "engine/core/InputEvent.h"

// Something that plays the game with a finger and keys instead of a person: each frame it looks at the
// scene as the last frame left it and appends that frame's input events. AutoPlayPlatform feeds them in
// through the same input state a real finger uses.
class InputDriver {
public:
    virtual ~InputDriver() = default;
    virtual void Step(float dt, std::vector<engine::InputEvent>& out) = 0;
};
