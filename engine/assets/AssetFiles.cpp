#include "engine/assets/AssetFiles.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {
std::filesystem::path& Root() {
    static std::filesystem::path root = std::filesystem::path(SKORBIT_SOURCE_DIR) / "assets";
    return root;
}
}  // namespace

const std::filesystem::path& AssetFiles::root() { return Root(); }
void AssetFiles::SetRoot(std::filesystem::path root) { Root() = std::move(root); }

std::optional<std::string> AssetFiles::ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

}  // namespace engine
