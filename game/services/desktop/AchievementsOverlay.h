#pragma once

#include <map>
#include <string>

#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"

// The stand-in's achievements screen: the 17 achievements by name in the current language, each
// unlocked or locked for the signed-in account (all locked when nobody is signed in).
class AchievementsOverlay : public engine::Cloneable<AchievementsOverlay> {
public:
    // progress: by achievement id (100 unlocks). Returns the overlay's root.
    static engine::GameObject* Open(const std::string& account,
                                    const std::map<std::string, double>& progress);

    int unlocked = 0;
    void Close();
    SK_METHODS(AchievementsOverlay, Close)
};
