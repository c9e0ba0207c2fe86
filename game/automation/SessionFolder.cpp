/*
 * Copies a data folder into memory as paths and bytes, writes such a copy back to disk, and moves
 * the kept recordings along by one name so that the first is free. Snapshot and restore put paths
 * to the same SafeDataPath test, so a path that one keeps is a path that the other accepts.
 */
#include "game/automation/SessionFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/FileBytes.h"

namespace fs = std::filesystem;

namespace session {

namespace {

bool OnlyWritten(const std::string& path) {
    if (path == "skorbit.log" || path == "skorbit.log.1" || path == "analytics.jsonl") return true;
    // The slash keeps a neighbour such as "sessions2" out of this rule.
    if (path == "sessions" || path.rfind("sessions/", 0) == 0) return true;
    return path.find(".tmp.") != std::string::npos || path.find(".tmp-") != std::string::npos ||
           path.ends_with(".broken");
}

std::string KeptName(int i) {
    return i == 0 ? "session.rec" : "session." + std::to_string(i) + ".rec";
}

}  // namespace

std::vector<DataFile> SnapshotDataFolder(const std::string& folder, std::vector<std::string>& skipped) {
    std::vector<DataFile> files;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    std::size_t total = 0;
    for (; !ec && it != end; it.increment(ec)) {
        const fs::path rel = it->path().lexically_relative(folder);
        const std::string path = rel.generic_string();
        // Depth counts from 0, so an entry at depth 3 has four path parts, a/b/c/d, the most
        // SafeDataPath allows; nothing below it could be kept.
        if (it.depth() >= 3) it.disable_recursion_pending();
        if (OnlyWritten(path)) {
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        // is_regular_file follows links, so links have to be turned away first.
        if (it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
        if (!SafeDataPath(path)) {
            skipped.push_back(path);
            continue;
        }
        std::string bytes;
        const engine::FileBytes::Result r = engine::FileBytes::Read(it->path().string(), kMaxDataFileBytes);
        // The total counts kept files alone, so a smaller file can still fit after a larger one
        // was skipped.
        if (!r.ok() || total + r.bytes.size() > kMaxDataBytes) {
            skipped.push_back(path);
            continue;
        }
        total += r.bytes.size();
        files.push_back({path, std::string(r.bytes.begin(), r.bytes.end())});
    }
    // The same order wherever the folder was read.
    std::sort(files.begin(), files.end(),
              [](const DataFile& a, const DataFile& b) { return a.path < b.path; });
    return files;
}

bool RestoreDataFolder(const std::string& folder, const std::vector<DataFile>& files, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (const DataFile& f : files) {
        // The path is tested just before its file is written, so on failure the files earlier in
        // the list are already on disk.
        if (!SafeDataPath(f.path)) {
            error = "the recording names a file outside the data folder: " + f.path;
            return false;
        }
        const fs::path path = fs::path(folder) / f.path;
        fs::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
        // Closing flushes what is buffered, so a full disk shows in the stream before it is
        // tested; a failed open shows there too.
        out.close();
        if (!out) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    return true;
}

std::string RotateKeptSessions(const std::string& dataFolder, std::string& error) {
    const fs::path dir = fs::path(dataFolder) / "sessions";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        error = "cannot make the folder " + dir.string();
        return {};
    }
    fs::remove(dir / KeptName(kKeptSessions - 1), ec);
    // Goes from the oldest down: session.1.rec becomes session.2.rec before session.rec becomes
    // session.1.rec, so no move lands on a recording still to be moved.
    for (int i = kKeptSessions - 1; i > 0; --i) {
        const fs::path from = dir / KeptName(i - 1);
        if (fs::is_regular_file(from, ec)) fs::rename(from, dir / KeptName(i), ec);
    }
    return (dir / KeptName(0)).string();
}

}  // namespace session
