#pragma once

#include <vector>

#include "engine/core/Cloneable.h"
#include "game/run/PowerUp.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class AtlasImage;
class Shoot;

// The run's active buffs as small icons, each with a ring that empties as its time runs out. It only
// reads the firing component (a buff's flag and its pending end call); the buffs' timing is theirs.
// The row shows while `visibleWith` (the score) does.
class BuffIcons : public engine::Cloneable<BuffIcons> {
public:
    struct Slot {
        PowerUp::PowerupType kind = PowerUp::PowerupType::ThreeBullet;
        engine::GameObject* root = nullptr;
        engine::Image* ring = nullptr;
        float total = 0;  // the buff's length, as first seen
        float last = -1;  // time left at the last frame
    };

    Shoot* shoot = nullptr;
    engine::Text* visibleWith = nullptr;
    std::vector<Slot> slots;

    void LateUpdate() override;

    // Scaled seconds left of a kind's buff; negative while it is off. The two boosters share one end
    // call and tell themselves apart by the trail's colour.
    static float TimeLeft(const Shoot& shoot, PowerUp::PowerupType kind);
};
