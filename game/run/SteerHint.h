#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"

namespace engine {
class RectTransform;
}
class PlayerMovement;

// The first-run hint "drag to steer": a finger sliding sideways over a short line of text, shown while a
// run is played until the player steers for the first time (a drag, or the keyboard's axis, moving the
// character sideways). That first steer is kept in the preferences under kKey, so later runs and later
// starts of the game show no hint.
class SteerHint : public engine::Cloneable<SteerHint> {
public:
    static constexpr const char* kKey = "KeySteered";

    engine::GameObject* hint = nullptr;       // shown while the hint applies
    engine::RectTransform* finger = nullptr;  // slides from side to side
    PlayerMovement* movement = nullptr;       // the steering that ends the hint
    float swing = 160.f;                      // canvas units to either side
    float period = 1.6f;                      // seconds for one swing there and back

    // Whether this device's player has steered at least once.
    static bool Steered();

    void Start() override;
    void Update() override;

private:
    void Show(bool on);

    bool done_ = false;
    bool tracking_ = false;  // lastX_ holds the character's place at the last frame of play
    float lastX_ = 0.f;
    float phase_ = 0.f;
};
