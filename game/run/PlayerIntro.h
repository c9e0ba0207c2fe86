#pragma once

#include <functional>

#include "engine/core/Cloneable.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

// The scripted flights of the intro: out to introStart_EndPos at the start, and in from below the
// screen to introEnd_EndPos before play.
class PlayerIntro : public engine::Cloneable<PlayerIntro> {
public:
    engine::Vector3 introStart_EndPos{0.f, 8.f, 0.f};
    engine::Vector3 introEnd_EndPos{0.f, -4.f, 0.f};

    void PlayIntroStart(std::function<void()> endAction);
    void PlayIntroEnd(std::function<void()> endAction);

private:
    engine::Routine Co_IntroStart(std::function<void()> endAction);
    engine::Routine Co_IntroEnd(std::function<void()> endAction);

    // Only one flight moves the character at a time: the closing one replaces the opening one.
    engine::Coroutine mFlight{};
};
