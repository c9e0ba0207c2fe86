/*
 * Adds a bot's input to a wrapped platform: each poll runs the inner platform first, then applies
 * the bot's events to the same InputState.
 */
#include "game/services/AutoPlayPlatform.h"

#include "engine/core/InputState.h"

AutoPlayPlatform::AutoPlayPlatform(engine::Platform& inner)
    : inner_(inner), bot_(inner.screenWidth(), inner.screenHeight()) {}

void AutoPlayPlatform::Poll(float realDt, engine::InputState& input, engine::PlatformNotices& notices) {
    inner_.Poll(realDt, input, notices);
    events_.clear();
    bot_.Step(realDt, events_);
    for (const engine::InputEvent& e : events_) input.Apply(e);
}
