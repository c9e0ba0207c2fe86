/*
 * Holds a scene's identity and its roots, and lists the roots not yet destroyed, appending to what
 * the caller's vector holds.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, Kind kind)
    : name_(std::move(name)), buildIndex_(buildIndex), kind_(kind) {}

// Defined here because destroying roots_ needs the complete GameObject type.
Scene::~Scene() = default;

void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
    for (const auto& r : roots_)
        if (!r->destroyed()) out.push_back(r.get());
}

}  // namespace engine
