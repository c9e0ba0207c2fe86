#include "engine/assets/AssetFiles.h"

#include <fstream>
#include <sstream>

#include "engine/assets/Resources.h"

namespace engine {

std::filesystem::path AssetFiles::Resolve(std::string_view relative) {
    return std::filesystem::path(Resources::root()) / std::filesystem::path(relative);
}

std::optional<std::string> AssetFiles::ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

}  // namespace engine
