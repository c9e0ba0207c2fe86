#pragma once

#include <string>

#include "engine/core/Cloneable.h"

// Stands in for the boot scene: reads the preferences, loads the tables and the player record, then
// opens the main scene. Register() makes the loader the first scene and the main scene the second.
class GameLoader : public engine::Cloneable<GameLoader> {
public:
    static constexpr const char* kName = "Loader";

    void Start() override;

    // Registers the game's scenes in build order and returns the one to open first.
    static std::string Register();
    // The loading steps alone (tests that build the main scene themselves call them).
    static void LoadData();
};
