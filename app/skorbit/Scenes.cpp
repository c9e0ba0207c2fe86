#include "Scenes.h"

#include "ShowcaseScene.h"
#include "engine/core/SceneManager.h"
#include "game/scenes/BootScene.h"

std::string RegisterScenes() {
    // The game's scenes come first in build order; the showcase is opened by name.
    const std::string first = BootScene::Register();
    engine::SceneManager::Register("Showcase", BuildShowcaseScene);
    return first;
}
