#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Files below the asset root of Resources (atlas folders, sound recipes).
class AssetFiles {
public:
    static std::filesystem::path Resolve(std::string_view relative);
    // No packaged text file comes near this; a bigger one is refused rather than read into memory.
    static constexpr std::size_t kMaxTextBytes = 16u << 20;

    // Whole file as text; nullopt when missing or unreadable, with the reason in *error when given.
    static std::optional<std::string> ReadText(const std::filesystem::path& file,
                                               std::string* error = nullptr);
};

}  // namespace engine
