#include "Scenes.h"

#include "ShowcaseScene.h"
#include "engine/core/SceneManager.h"

std::string RegisterScenes() {
    engine::SceneManager::Register("Showcase", BuildShowcaseScene);
    return "Showcase";
}
