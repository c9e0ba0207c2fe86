/*
 * Merges a driver's touches into the wrapped platform's input, one driver step per poll.
 */
#include "game/automation/AutoPlayPlatform.h"

#include "engine/core/InputState.h"

AutoPlayPlatform::AutoPlayPlatform(engine::Platform& inner)
    : ForwardingPlatform(inner), bot_(inner.screenWidth(), inner.screenHeight()), driver_(&bot_) {}

// bot_ is built here too, but Poll steps only the given driver.
AutoPlayPlatform::AutoPlayPlatform(engine::Platform& inner, InputDriver& driver)
    : ForwardingPlatform(inner), bot_(inner.screenWidth(), inner.screenHeight()), driver_(&driver) {}

void AutoPlayPlatform::Poll(float realDt, engine::InputState& input, engine::PlatformNotices& notices) {
    inner_.Poll(realDt, input, notices);
    // The bot's Step only appends, so old touches would otherwise be applied again.
    events_.clear();
    driver_->Step(realDt, events_);
    for (const engine::InputEvent& e : events_) input.Apply(e);
}
