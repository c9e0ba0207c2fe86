#pragma once
// The preference store behind PlayerPrefs: int, float and string values by key, kept in memory and
// written to one file ("playerprefs.txt" in the data folder) by Save, atomically (temp file, fsync,
// rename). A file that is not a complete preference file (foreign, truncated, damaged) loads as empty
// with one log line and stays untouched on disk until the next Save.
//
// File: a "SKORBIT-PREFS 1" line, one "i|f|s <TAB> key <TAB> value" line per entry (tabs, newlines and
// backslashes escaped), and an "END <TAB> count <TAB> crc32" line over everything before it.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PrefsStore {
public:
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

    static std::string Serialize(
        const std::map<std::string, std::variant<int, float, std::string>, std::less<>>& values);

private:
    using Value = std::variant<int, float, std::string>;
    void Set(std::string_view key, Value v);
    void Load();
    bool Parse(std::string_view text);

    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
};

}  // namespace engine
