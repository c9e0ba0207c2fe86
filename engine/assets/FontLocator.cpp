/*
 * Turns font names into file paths by walking the search folders recursively and remembering each
 * answer by file name. DefaultFont, Fallbacks and Find share FindFile for plain file names, so a
 * repeated name costs no second walk until SetSearchDirs empties the memory.
 */
#include "engine/assets/FontLocator.h"

#include <cstdlib>
#include <map>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {
struct State {
    std::optional<fs::path> defaultFont;
    std::vector<fs::path> dirs = {"/usr/share/fonts", "/usr/local/share/fonts"};
    // A stored nullopt means searched and not found, so a font installed later stays unseen until
    // SetSearchDirs.
    std::map<std::string, std::optional<fs::path>> found;
};
State& S() {
    static State s;
    return s;
}

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}
}  // namespace

void FontLocator::SetDefaultFont(fs::path file) {
    S().defaultFont = std::move(file);
}

void FontLocator::SetSearchDirs(std::vector<fs::path> dirs) {
    S().dirs = std::move(dirs);
    S().found.clear();
}

std::optional<fs::path> FontLocator::FindFile(const std::string& fileName) {
    auto& cache = S().found;
    if (auto it = cache.find(fileName); it != cache.end()) return it->second;
    std::optional<fs::path> result;
    for (const auto& dir : S().dirs) {
        std::error_code ec;
        // With the error_code overloads a missing or unreadable folder does not throw; its walk
        // ends and the next folder is tried.
        for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
             it != end && !ec; it.increment(ec)) {
            if (it->path().filename() == fileName && IsFile(it->path())) {
                result = it->path();
                break;
            }
        }
        if (result) break;
    }
    cache[fileName] = result;
    return result;
}

std::optional<fs::path> FontLocator::DefaultFont() {
    // A set file that does not exist is passed over, and the environment variable and then the
    // names below get their turn.
    if (S().defaultFont && IsFile(*S().defaultFont)) return S().defaultFont;
    if (const char* env = std::getenv("SKORBIT_FONT"); env && *env && IsFile(env)) return fs::path(env);
    for (const char* name : {"NanumSquareRoundB.ttf", "NanumSquareRoundR.ttf", "NanumGothicBold.ttf",
                             "NanumGothic.ttf", "NanumBarunGothic.ttf"})
        if (auto p = FindFile(name)) return p;
    return std::nullopt;
}

std::vector<fs::path> FontLocator::Fallbacks() {
    std::vector<fs::path> out;
    for (const char* name :
         {"NanumGothic.ttf", "DejaVuSans.ttf", "DroidSansFallbackFull.ttf", "NotoSansMono-Regular.ttf"})
        if (auto p = FindFile(name)) out.push_back(*p);
    return out;
}

std::optional<fs::path> FontLocator::Find(const std::string& name) {
    if (name.empty()) return DefaultFont();
    // A slash marks a path, which is tested as it stands, with no extension added and no search.
    if (name.find('/') != std::string::npos) {
        if (IsFile(name)) return fs::path(name);
        return std::nullopt;
    }
    // Each extension goes through all folders before the next, so a .ttf in the last folder wins
    // over an .otf in the first.
    for (const char* ext : {".ttf", ".otf", ".ttc"})
        if (auto p = FindFile(name + ext)) return p;
    return std::nullopt;
}

}  // namespace engine
