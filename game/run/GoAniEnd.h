#pragma once

#include "engine/core/Cloneable.h"

// On the start ("go") effect: its animation ends by calling GameStart, which begins play.
class GoAniEnd : public engine::Cloneable<GoAniEnd> {
public:
    void GameStart();

    SK_METHODS(GoAniEnd, GameStart)
};
