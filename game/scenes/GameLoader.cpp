/*
 * Runs the boot steps in a fixed order: settings, tables, the player record, and only after them
 * the switch to the main scene.
 */
#include "game/scenes/GameLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/data/Globals.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/run/GLog.h"
#include "game/scenes/MainScene.h"

using namespace engine;

void GameLoader::Start() {
    LoadData();
    SceneManager::LoadScene(MainScene::kName);
}

void GameLoader::LoadData() {
    Globals::InitSetting();
    // A table manager or player record that has no instance is skipped without an error, and the
    // log line is written either way.
    if (auto* tables = TableDataMgr::Instance()) tables->Load();
    if (auto* user = UserData::Instance()) user->LoadToFile();
    GLog::Log("[GameLoader] Preferences, tables and record loaded");
}

std::string GameLoader::Register() {
    SceneManager::Register(kName,
                           [](Scene&) { GameObject::Create("GameLoader")->AddComponent<GameLoader>(); });
    SceneManager::Register(MainScene::kName, MainScene::Build);
    return kName;
}
