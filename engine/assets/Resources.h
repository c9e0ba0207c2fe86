#pragma once
// Packaged resources by path, relative to the asset root (the repository's assets/ folder unless set):
//   Resources::LoadText("DataTable/text")   -> contents of <root>/DataTable/text.xml (or .txt, .json,
//                                              or the exact name), std::nullopt and a log line if missing;
//   Resources::RegisterTemplate("Object/Bullet/bullet_01", tmpl); Resources::LoadTemplate(path).
// Templates are held as weak handles: a destroyed template reads as missing. The registry belongs to the
// running Engine's lifetime in practice; ClearTemplates forgets them all.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Resources {
public:
    static void SetRoot(std::string path);
    static const std::string& root();
    // error, when given, receives why nothing came back (no such resource, or the file's read error).
    static std::optional<std::string> LoadText(std::string_view path, std::string* error = nullptr);
    static bool Exists(std::string_view path);
    // The file a path names, or an empty string when none of the candidate names exists.
    static std::string Resolve(std::string_view path);

    static void RegisterTemplate(std::string path, GameObject* tmpl);
    // The template at path; a missing one logs a warning (whoever asks for it needs it).
    static GameObject* LoadTemplate(std::string_view path);
    // Whether a live template is registered at path, without a word in the log.
    static bool HasTemplate(std::string_view path);
    // Every registered template whose path starts with the folder ("UI/Prefab/").
    static std::vector<GameObject*> LoadAllTemplates(std::string_view folder);
    static void ClearTemplates();
};

}  // namespace engine
