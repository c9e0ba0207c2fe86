#pragma once

#include "engine/core/Cloneable.h"

namespace engine {
class EventSystem;
}

// Sets the UI drag threshold from the screen's density, so a press must move the same distance on every
// screen before it counts as a drag.
class ThresholdController : public engine::Cloneable<ThresholdController> {
public:
    static constexpr float inchToCm = 2.54f;

    engine::EventSystem* eventSystem = nullptr;
    float dragThresholdCM = 0.5f;

    void Awake() override;
};
