#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Finds font files on the system. The default font is Korean-capable (fonts-nanum); fallbacks cover
// glyphs the default lacks. A setting (SetDefaultFont or the SKORBIT_FONT environment variable)
// overrides the search.
class FontLocator {
public:
    static void SetDefaultFont(std::filesystem::path file);
    static void SetSearchDirs(std::vector<std::filesystem::path> dirs);

    static std::optional<std::filesystem::path> DefaultFont();
    // Fonts to try, in order, for glyphs the requested font does not provide.
    static std::vector<std::filesystem::path> Fallbacks();
    // A font by name: "" is the default; otherwise a file path, or a file name without extension
    // looked up in the search folders ("NanumGothicBold").
    static std::optional<std::filesystem::path> Find(const std::string& name);

private:
    static std::optional<std::filesystem::path> FindFile(const std::string& fileName);
};

}  // namespace engine
