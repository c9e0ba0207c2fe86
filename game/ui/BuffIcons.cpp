/*
 * Each frame, asks the firing component how long each slot's buff has left, and sets the icon's
 * visibility and the ring's fill from that one number. A negative time means the buff is off. Each
 * slot remembers its last time, so that a restarted countdown can be told from one running down.
 */
#include "game/ui/BuffIcons.h"

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/run/Shoot.h"

using namespace engine;

namespace {
// Without a trail the colour is white, where red equals blue, so the buff counts as the ordinary
// booster.
bool SuperTrail(const Shoot& s) {
    const Color c = s.line ? s.line->startColor() : Color::white();
    return c.r > c.b;
}
}  // namespace

float BuffIcons::TimeLeft(const Shoot& s, PowerUp::PowerupType kind) {
    using T = PowerUp::PowerupType;
    auto left = [&](bool on, const char* endCall) { return on ? s.InvokeTimeLeft(endCall) : -1.f; };
    switch (kind) {
        case T::ThreeBullet:
            return left(s.threeBullets, "OneBullet");
        case T::FesterShoot:
            return left(true, "SlowerShoot");
        case T::PowerUp:
            return left(s.powerUp, "PowerDown");
        case T::Booster:
            return left(s.isBooster && !SuperTrail(s), "BoosterEnd");
        case T::SuperBooster:
            return left(s.isBooster && SuperTrail(s), "BoosterEnd");
        case T::Bigger:
            return left(s.isBig, "BiggerEnd");
        case T::Smaller:
            return left(s.isSmall, "SmallerEnd");
        case T::Bomb:
            return left(s.bombBullet && s.bullet == s.bombBullet, "BombEnd");
        case T::magnatic:
            return left(s.isMagnatic, "MagnaticEnd");
    }
    return -1.f;
}

void BuffIcons::LateUpdate() {
    const bool shown = !visibleWith || visibleWith->enabled();
    for (Slot& slot : slots) {
        if (!slot.root) continue;
        const float left = shoot ? TimeLeft(*shoot, slot.kind) : -1.f;
        const bool on = left >= 0.f;
        // A new pickup, or the same kind again (its countdown starts over): the ring fills up.
        if (on && (slot.last < 0.f || left > slot.last + 1e-4f)) slot.total = left;
        // Storing -1 while off makes the next pickup count as new, even if its time is shorter
        // than the last one seen.
        slot.last = on ? left : -1.f;
        if (slot.root->activeSelf() != (on && shown)) slot.root->SetActive(on && shown);
        // With a total of 10 and 4 seconds left, the ring is filled to 0.4.
        if (on && slot.ring) slot.ring->fillAmount = slot.total > 0.f ? left / slot.total : 0.f;
    }
}
