#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The folder packaged assets are read from (atlases, sounds): the repository's assets/ unless set.
class AssetFiles {
public:
    static const std::filesystem::path& root();
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Resolve(std::string_view relative) { return root() / std::filesystem::path(relative); }
    // Whole file as text; nullopt when missing or unreadable.
    static std::optional<std::string> ReadText(const std::filesystem::path& file);
};

}  // namespace engine
