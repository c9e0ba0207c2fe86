/*
 * Forwards static scene calls to the SceneSystem of the current CoreServices, so callers need no
 * engine reference. Each call looks the system up again through scenes(); without an engine it
 * logs an error and returns a neutral value such as -1, null or an empty string. Loads are only
 * requested here, stamped with the current frame number, and the switch itself comes later in
 * SceneSystem::ProcessPendingLoad.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/CoreServices.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
SceneSystem* scenes() {
    CoreServices* e = CoreServices::Current();
    if (!e) {
        Debug::LogError("[SceneManager] No engine is running");
        return nullptr;
    }
    return &e->scenes();
}
// An unknown name is logged and gives -1, which callers must test before requesting a load.
int IndexOrLog(SceneSystem& s, std::string_view name) {
    int i = s.IndexOf(name);
    if (i < 0) Debug::LogError("[SceneManager] Scene '" + std::string(name) + "' is not registered");
    return i;
}
}  // namespace

int SceneManager::Register(std::string name, BuildFunction build) {
    SceneSystem* s = scenes();
    return s ? s->Register(std::move(name), std::move(build)) : -1;
}

void SceneManager::LoadScene(std::string_view name) {
    if (SceneSystem* s = scenes())
        if (int i = IndexOrLog(*s, name); i >= 0) s->RequestLoad(i, 0, Time::frameCount());
}

void SceneManager::LoadScene(int buildIndex) {
    if (SceneSystem* s = scenes()) s->RequestLoad(buildIndex, 0, Time::frameCount());
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    SceneSystem* s = scenes();
    if (!s) return nullptr;
    int i = IndexOrLog(*s, name);
    // Null means that nothing was requested, so callers must check it before they poll the
    // operation.
    return i >= 0 ? s->RequestLoad(i, 1, Time::frameCount()) : nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    SceneSystem* s = scenes();
    return s ? s->RequestLoad(buildIndex, 1, Time::frameCount()) : nullptr;
}

Scene& SceneManager::GetActiveScene() {
    // A shared placeholder lets the function return a reference even with no engine; its build
    // index is -1.
    static Scene none("None", -1, Scene::Kind::Normal);
    SceneSystem* s = scenes();
    return s ? s->active() : none;
}

int SceneManager::sceneCountInBuildSettings() {
    SceneSystem* s = scenes();
    return s ? s->count() : 0;
}

std::string SceneManager::GetSceneNameByBuildIndex(int buildIndex) {
    SceneSystem* s = scenes();
    return s ? s->NameAt(buildIndex) : std::string();
}

bool SceneManager::isLoading() {
    SceneSystem* s = scenes();
    return s && s->loading();
}

}  // namespace engine
