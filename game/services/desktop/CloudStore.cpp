#include "game/services/desktop/CloudStore.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "game/services/desktop/DurableFile.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr const char* kAchievementsFile = "achievements.json";
constexpr const char* kLeaderboardFile = "leaderboard.json";
constexpr int kMaxDepth = 8;

// Success is judged by ec and not by the return value, because create_directories also returns
// false when the folder is already there.
bool MakeFolder(const std::string& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder + ": " + ec.message();
        return false;
    }
    return true;
}

// How deep arrays and objects nest in JSON text (brackets inside strings do not count).
int NestingDepth(const std::vector<std::uint8_t>& text) {
    // For {"a":[1,"]"]} the depth goes 1, 2, ignores the bracket in the string, then returns to 0,
    // so the result is 2.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const std::uint8_t c : text) {
        if (inString) {
            // A backslash covers just the next character: \" does not end the string, but in "\\"
            // the second backslash uses up the escape and the quote after it does.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            // Stray closing brackets can take the depth below zero; the parse that follows rejects
            // such text.
            --depth;
        }
    }
    return deepest;
}

// Moves a file that cannot be what it should hold out of the way, so the next write starts afresh without
// losing it; false when it stays where it is.
bool KeepAside(const std::string& path, std::string& where) {
    where = path + ".broken";
    if (std::rename(path.c_str(), where.c_str()) == 0) return true;
    where = std::strerror(errno);
    return false;
}

// The object stored in a JSON file, or an empty object when there is none or it is broken. A file that
// could not be read (too large, not a regular file, a read error) or parsed is kept aside as
// "<name>.broken" (logged); when even that fails, writable is cleared: a write would replace what could
// not be read.
Json ReadObject(const std::string& path, bool& writable) {
    writable = true;
    std::string error;
    bool missing = false;
    const auto bytes = DurableFile::Read(path, CloudStore::kMaxJsonBytes, error, &missing);
    if (missing) return Json::object();
    if (bytes) {
        // Our files are three levels deep. Deeper nesting is not ours, and a writer's pretty-print of it
        // grows with the square of the depth (a 100 KB file became gigabytes) and recurses once per level.
        // (The depth is measured on the text: nlohmann's parser callback is quadratic in an object's size.)
        if (NestingDepth(*bytes) <= kMaxDepth) {
            Json doc = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
            if (!doc.is_discarded() && doc.is_object()) return doc;
        }
        error = path + " is not a JSON object";
    }
    std::string aside;
    if (KeepAside(path, aside)) {
        engine::Debug::LogWarning("[cloud] " + error + "; kept aside as " + aside + " and treated as empty");
    } else {
        engine::Debug::LogWarning("[cloud] " + error + "; cannot keep it aside (" + aside +
                                  "): left as it is and not written");
        writable = false;
    }
    return Json::object();
}

Json ReadObject(const std::string& path) {
    bool writable = true;
    return ReadObject(path, writable);
}

// Writes the document readably, or compactly when that would not read back within the size limit; a
// document too big either way is refused (the file keeps what it held) rather than written unreadable.
bool WriteObject(const std::string& path, const Json& doc, std::string& error) {
    std::string text = doc.dump(2) + "\n";
    // The closing line break counts towards the limit, which is the one ReadObject passes when
    // reading. An indented text of 1048577 bytes is one byte over and is tried again without
    // indentation.
    if (text.size() > CloudStore::kMaxJsonBytes) text = doc.dump() + "\n";
    if (text.size() > CloudStore::kMaxJsonBytes) {
        error = path + " would be larger than " + std::to_string(CloudStore::kMaxJsonBytes) + " bytes";
        return false;
    }
    return DurableFile::WriteText(path, text, error);
}

// A section of the document as an object, replacing anything else found under its name.
Json& Section(Json& doc, const char* name) {
    // The lookup adds a null under a name that is not there yet, which the next line turns into an
    // object. The document must itself be an object, as ReadObject's result is, or the lookup
    // throws. The reference points into doc and must not outlive it.
    Json& section = doc[name];
    if (!section.is_object()) section = Json::object();
    return section;
}

// The parser stores non-negative whole numbers as unsigned and negative ones as signed, so both
// kinds are accepted. A value above INT64_MAX, such as 9223372036854775808, gives no score instead
// of wrapping to a negative one, and so do fractions and strings.
std::optional<std::int64_t> AsScore(const Json& value) {
    if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX))
        return static_cast<std::int64_t>(value.get<std::uint64_t>());
    return std::nullopt;
}

double ClampProgress(double progress) {
    // NaN would pass through std::clamp unchanged, so it is caught first. Infinity also becomes 0,
    // while a finite 130 becomes 100.
    if (!std::isfinite(progress)) return 0.0;
    return std::clamp(progress, 0.0, 100.0);
}

}  // namespace

bool CloudStore::ValidName(std::string_view name) {
    // Refusing a leading dot rules out "." and "..", and the character list below has no slash, so
    // a name stays a single entry inside its parent folder.
    if (name.empty() || name.size() > 64 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_' || c == '.';
    });
}

bool CloudStore::ReadSavedGame(const std::string& account, const std::string& name, Bytes& out,
                               std::string& error) const {
    out.clear();
    if (!ValidName(account) || !ValidName(name)) {
        error = "not a valid account or saved-game name";
        return false;
    }
    const std::string path = AccountFolder(account) + "/" + name;
    bool missing = false;
    auto bytes = DurableFile::Read(path, kMaxSavedGameBytes, error, &missing);
    if (bytes) {
        out = std::move(*bytes);
        return true;
    }
    if (missing) return true;  // never written: no data, no error
    // Out of the way, so that the next commit can write the copy afresh.
    std::string aside;
    if (KeepAside(path, aside))
        error += "; kept aside as " + aside;
    else
        error += "; cannot keep it aside (" + aside + ")";
    return false;
}

bool CloudStore::WriteSavedGame(const std::string& account, const std::string& name, const Bytes& bytes,
                                std::string& error) const {
    if (!ValidName(account) || !ValidName(name)) {
        error = "not a valid account or saved-game name";
        return false;
    }
    // The limit matches the one used for reading, so a save that could not be loaded again is
    // refused before the stored one is touched.
    if (bytes.size() > kMaxSavedGameBytes) {
        error = "a saved game of " + std::to_string(bytes.size()) + " bytes is larger than allowed";
        return false;
    }
    const std::string folder = AccountFolder(account);
    if (!MakeFolder(folder, error)) return false;
    DurableFile::RemoveStaleTemporaries(folder + "/" + name);
    return DurableFile::Write(folder + "/" + name, bytes, error);
}

void CloudStore::DeleteSavedGame(const std::string& account, const std::string& name) const {
    if (!ValidName(account) || !ValidName(name)) return;
    // The error_code form does not throw, and a file that is already gone is no error.
    std::error_code ec;
    fs::remove(AccountFolder(account) + "/" + name, ec);
}

std::map<std::string, double> CloudStore::Achievements(const std::string& account) const {
    std::map<std::string, double> out;
    if (!ValidName(account)) return out;
    Json doc = ReadObject(AccountFolder(account) + "/" + kAchievementsFile);
    const Json& section = Section(doc, "achievements");
    for (const auto& [id, entry] : section.items()) {
        // Entries of the wrong shape are skipped one by one, so the rest still load. The contains
        // test must come before the lookup, because a const lookup needs the key to exist.
        if (!entry.is_object() || !entry.contains("progress") || !entry["progress"].is_number()) continue;
        out[id] = ClampProgress(entry["progress"].get<double>());
    }
    return out;
}

bool CloudStore::ReportProgress(const std::string& account, const std::string& achievementId, double progress,
                                std::string& error) const {
    if (!ValidName(account)) {
        error = "not a valid account name";
        return false;
    }
    const std::string folder = AccountFolder(account);
    if (!MakeFolder(folder, error)) return false;
    const std::string path = folder + "/" + kAchievementsFile;
    bool writable = true;
    Json doc = ReadObject(path, writable);
    if (!writable) {
        error = path + " could not be read or kept aside; not written";
        return false;
    }
    Json& entry = Section(doc, "achievements")[achievementId];
    double kept = 0.0;
    if (entry.is_object() && entry.contains("progress") && entry["progress"].is_number())
        kept = ClampProgress(entry["progress"].get<double>());
    const double now = std::max(kept, ClampProgress(progress));
    entry = Json{{"progress", now}, {"unlocked", now >= 100.0}};
    return WriteObject(path, doc, error);
}

std::optional<std::int64_t> CloudStore::BestScore(const std::string& account,
                                                  const std::string& board) const {
    if (!ValidName(account)) return std::nullopt;
    Json doc = ReadObject(AccountFolder(account) + "/" + kLeaderboardFile);
    const Json& scores = Section(doc, "scores");
    if (!scores.contains(board)) return std::nullopt;
    return AsScore(scores[board]);
}

bool CloudStore::ReportScore(const std::string& account, const std::string& board, std::int64_t score,
                             std::string& error) const {
    if (!ValidName(account)) {
        error = "not a valid account name";
        return false;
    }
    const std::string folder = AccountFolder(account);
    if (!MakeFolder(folder, error)) return false;
    const std::string path = folder + "/" + kLeaderboardFile;
    bool writable = true;
    Json doc = ReadObject(path, writable);
    if (!writable) {
        error = path + " could not be read or kept aside; not written";
        return false;
    }
    Json& scores = Section(doc, "scores");
    const std::optional<std::int64_t> best = scores.contains(board) ? AsScore(scores[board]) : std::nullopt;
    if (best && *best >= score) return true;  // not better: nothing to write
    scores[board] = score;
    return WriteObject(path, doc, error);
}

std::vector<std::pair<std::string, std::int64_t>> CloudStore::Scores(const std::string& board) const {
    std::vector<std::pair<std::string, std::int64_t>> out;
    std::error_code ec;
    // A root folder that does not exist sets ec and skips the loop, giving an empty list. An error
    // while moving to the next entry ends the scan with the scores found so far.
    for (fs::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string account = it->path().filename().string();
        if (!ValidName(account) || !it->is_directory(ec)) continue;
        if (const auto best = BestScore(account, board)) out.emplace_back(account, *best);
    }
    // Directory order is unspecified, so the tie rule makes the result repeatable: amy 300, bob
    // 500 and cat 300 come out as bob, amy, cat.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    return out;
}
