/*
 * Finds the folder the game loads its assets from: Run lists the candidate folders in order and
 * takes the first one Holds accepts, and the list stays in tried so that Missing can name the
 * places searched.
 */
#include "AssetSearch.h"

#include <system_error>

namespace fs = std::filesystem;

bool AssetSearch::Holds(const fs::path& folder) {
    std::error_code ec;
    // The error_code overload turns a missing or unreadable folder into a plain no instead of an
    // exception.
    return fs::is_regular_file(folder / "DataTable" / "text.xml", ec);
}

AssetSearch AssetSearch::Run(const std::string& given, const std::string& executableDir) {
    AssetSearch s;
    if (!given.empty()) {
        s.tried.push_back(given);
    } else {
        if (!executableDir.empty()) {
            const fs::path exe(executableDir);
#ifdef SKORBIT_DATA_FROM_BIN
            s.tried.push_back(exe / SKORBIT_DATA_FROM_BIN);
#endif
            s.tried.push_back(exe / "assets");
        }
#ifdef SKORBIT_INSTALL_DATADIR
        s.tried.push_back(SKORBIT_INSTALL_DATADIR);
#endif
#ifdef SKORBIT_SOURCE_DIR
        s.tried.push_back(fs::path(SKORBIT_SOURCE_DIR) / "assets");
#endif
    }
    for (const fs::path& p : s.tried) {
        if (!Holds(p)) continue;
        std::error_code ec;
        const fs::path clean = fs::weakly_canonical(p, ec);
        // Resolving links and ".." steps can fail; the path as tried then still serves.
        s.found = ec ? p : clean;
        break;
    }
    return s;
}

std::string AssetSearch::Missing() const {
    std::string where;
    for (const fs::path& p : tried) where += (where.empty() ? "" : ", ") + p.string();
    return "the game's assets are missing (looked in " + (where.empty() ? std::string("nowhere") : where) +
           "); reinstall the game or name their folder with --assets DIR";
}
