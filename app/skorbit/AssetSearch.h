#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Where the game's assets (data tables, SVG atlases, sound recipes) are. In order: the folder given on
// the command line (and only that one when given); the installed layout beside the executable
// (<exe dir>/../share/skorbit, so a moved install still works); an "assets" folder next to the
// executable; the prefix the game was installed to; the checkout it was built from.
struct AssetSearch {
    std::vector<std::filesystem::path> tried;
    std::optional<std::filesystem::path> found;

    static AssetSearch Run(const std::string& given, const std::string& executableDir);
    // A folder holds the assets when the text table is there.
    static bool Holds(const std::filesystem::path& folder);
    // "the game's assets are missing (looked in A, B); ..." for the player.
    std::string Missing() const;
};
