/*
 * Joins relative paths to the asset root and reads whole text files, turning the status from
 * FileBytes into the text or nullopt.
 */
#include "engine/assets/AssetFiles.h"

#include "engine/assets/Resources.h"
#include "engine/core/FileBytes.h"

namespace engine {

std::filesystem::path AssetFiles::Resolve(std::string_view relative) {
    return std::filesystem::path(Resources::root()) / std::filesystem::path(relative);
}

std::optional<std::string> AssetFiles::ReadText(const std::filesystem::path& file, std::string* error) {
    std::string text, reason;
    const FileBytes::Status status = FileBytes::ReadText(file.string(), kMaxTextBytes, text, reason);
    if (status == FileBytes::Status::Read) return text;
    // The path is named only for a missing file; otherwise FileBytes gives the reason.
    if (error) *error = status == FileBytes::Status::Missing ? file.string() + " not found" : reason;
    return std::nullopt;
}

}  // namespace engine
