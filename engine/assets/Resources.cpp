/*
 * Serves two unrelated lookups from one static State: text files below a root folder, and
 * templates held in memory by path. Text requests turn a path into a file through Resolve, and
 * AssetFiles then reads it. Templates never touch the disk, so they must be registered before a
 * lookup can find them, and changing the root leaves them alone.
 */
#include "engine/assets/Resources.h"

#include <filesystem>
#include <map>

#include "engine/assets/AssetFiles.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"

namespace engine {

namespace {
struct State {
#ifdef SKORBIT_SOURCE_DIR
    std::string root = SKORBIT_SOURCE_DIR "/assets";
#else
    std::string root = "assets";
#endif
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, ObjectRef<GameObject>, std::less<>> templates;
};
State& state() {
    // Built on first use, so it is ready even for a call made during static initialisation.
    static State s;
    return s;
}
bool SafePath(std::string_view path) {
    // Resource paths stay inside the root.
    if (path.empty() || path.front() == '/') return false;
    std::filesystem::path p{std::string(path)};
    // Compares whole path parts: "a..b" passes, while "a/../b" is refused although it would end up
    // inside the root.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

void Resources::SetRoot(std::string path) {
    state().root = std::move(path);
}
const std::string& Resources::root() {
    return state().root;
}

std::string Resources::Resolve(std::string_view path) {
    if (!SafePath(path)) return {};
    const std::string base = state().root + "/" + std::string(path);
    std::error_code ec;
    // The bare name comes last, so "a.txt" first tries a.txt.xml, a.txt.txt and a.txt.json.
    for (const char* ext : {".xml", ".txt", ".json", ""}) {
        std::string candidate = base + ext;
        // With the error code overload, a file that cannot be queried counts as absent instead of
        // throwing.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

bool Resources::Exists(std::string_view path) {
    return !Resolve(path).empty();
}

std::optional<std::string> Resources::LoadText(std::string_view path, std::string* error) {
    const std::string file = Resolve(path);
    if (file.empty()) {
        const std::string reason = "no text resource at '" + std::string(path) + "' under " + state().root;
        Debug::LogWarning("[Resources] " + reason);
        if (error) *error = reason;
        return std::nullopt;
    }
    // Kept locally so the log gets the reason even when the caller passes no error pointer; on
    // success *error is left untouched.
    std::string reason;
    auto text = AssetFiles::ReadText(file, &reason);
    if (!text) {
        Debug::LogWarning("[Resources] " + reason);
        if (error) *error = reason;
    }
    return text;
}

void Resources::RegisterTemplate(std::string path, GameObject* tmpl) {
    // Registering null removes the entry.
    if (!tmpl) {
        state().templates.erase(path);
        return;
    }
    state().templates[std::move(path)] = ObjectRef<GameObject>(tmpl);
}

GameObject* Resources::LoadTemplate(std::string_view path) {
    auto& t = state().templates;
    auto it = t.find(path);
    // An entry outlives its destroyed template, so finding the path is not enough; the handle must
    // be checked too.
    GameObject* go = it == t.end() ? nullptr : it->second.get();
    if (!go) Debug::LogWarning("[Resources] No template at '" + std::string(path) + "'");
    return go;
}

bool Resources::HasTemplate(std::string_view path) {
    auto& t = state().templates;
    auto it = t.find(path);
    return it != t.end() && it->second.get();
}

std::vector<GameObject*> Resources::LoadAllTemplates(std::string_view folder) {
    std::vector<GameObject*> out;
    // A plain prefix test: without its trailing slash, "UI/Prefab" would also match
    // "UI/Prefabs/x". Results come in path order.
    for (auto& [path, ref] : state().templates)
        if (path.compare(0, folder.size(), folder) == 0)
            if (GameObject* go = ref.get()) out.push_back(go);
    return out;
}

void Resources::ClearTemplates() {
    state().templates.clear();
}

}  // namespace engine
