#pragma once

#include <vector>

#include "engine/core/InputEvent.h"
#include "game/automation/AutoPlayer.h"
#include "game/automation/ForwardingPlatform.h"

// Puts a driver's finger on a platform: every poll hands over the real platform's input first, then the
// events the driver chose for this frame, through the same input state a finger uses. Everything else
// goes to the wrapped platform, which must outlive this one. The driver is the autoplay bot (made here)
// or one handed in (the script driver), which must outlive this platform too.
class AutoPlayPlatform : public ForwardingPlatform {
public:
    explicit AutoPlayPlatform(engine::Platform& inner);
    AutoPlayPlatform(engine::Platform& inner, InputDriver& driver);

    // The bot of the first form.
    AutoPlayer& bot() { return bot_; }

    void Poll(float realDt, engine::InputState& input, engine::PlatformNotices& notices) override;

private:
    AutoPlayer bot_;
    InputDriver* driver_;
    std::vector<engine::InputEvent> events_;
};
