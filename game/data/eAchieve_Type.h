#pragma once

#include <cstdint>

// Achievement kinds, each with its counter in the preference store.
enum class eAchieve_Type : std::int32_t {
    Score = 0,
    Collection_Egg = 1,  // projectiles collected
    Collection_Character = 2,
    Upgrade_Egg = 3,  // projectile upgrades
    Upgrade_Character = 4,
};
