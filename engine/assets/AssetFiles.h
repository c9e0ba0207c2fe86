#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Files below the asset root of Resources (atlas folders, sound recipes).
class AssetFiles {
public:
    static std::filesystem::path Resolve(std::string_view relative);
    // Whole file as text; nullopt when missing or unreadable.
    static std::optional<std::string> ReadText(const std::filesystem::path& file);
};

}  // namespace engine
