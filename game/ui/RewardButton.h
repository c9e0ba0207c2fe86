#pragma once

#include <cstdint>

#include "engine/core/Cloneable.h"

// Marks a reward control with its count. Nothing reads the count; the reward amounts live in the
// operations that grant them.
class RewardButton : public engine::Cloneable<RewardButton> {
public:
    std::int32_t rewardCount = 5;
};
