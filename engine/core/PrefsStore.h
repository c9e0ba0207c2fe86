#pragma once
// The preference store behind PlayerPrefs: int, float and string values by key, kept in memory and
// written to one file ("playerprefs.txt" in the data folder) by Save through AtomicFile, so the previous
// file stays as "playerprefs.txt.bak".
//
// File: a "SKORBIT-PREFS 2" line; one "i|f|s <TAB> key <TAB> value <TAB> crc32" line per entry (tabs,
// newlines and backslashes escaped; the checksum covers the three fields before it); an
// "END <TAB> count <TAB> crc32" line. Each line stands on its own, so damage (a flipped byte, a cut, a
// line ending changed to CRLF) costs only the lines it touches: a damaged file loads every sound line,
// fills the rest from the backup, is kept aside as "playerprefs.txt.broken" and written again whole.
// Files of the first format (one checksum for the whole file) still load.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PrefsStore {
public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    // A preference file is a few hundred bytes; anything near this is not one of ours.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    explicit PrefsStore(std::string folder);

    int GetInt(std::string_view key, int fallback) const;
    float GetFloat(std::string_view key, float fallback) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;
    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
    bool HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
    void DeleteKey(std::string_view key);
    void DeleteAll();
    bool Save();
    bool dirty() const { return dirty_; }
    const std::string& path() const { return path_; }

    static std::string Serialize(const Values& values);

    // What a file's text gives: its sound entries, and whether the file is whole (every line sound and
    // the end line present and agreeing); problem says what is wrong when it is not.
    struct Parsed {
        Values values;
        bool whole = false;
        int unsoundLines = 0;
        std::string problem;
    };
    static Parsed Parse(std::string_view text);

private:
    void Set(std::string_view key, Value v);
    void Load();

    std::string path_;
    Values values_;
    bool dirty_ = false;
};

}  // namespace engine
