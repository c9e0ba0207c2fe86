/*
 * Keeps typed values in a sorted map and moves them to and from a checksummed text file.
 * Construction loads at once: the text is parsed into sound entries plus a verdict on the whole
 * file, and a file that is not whole is merged with its backup, renamed aside and rewritten.
 * Writing goes the other way, from map to text to an atomic file write. Setters and deletes touch
 * memory and raise the dirty flag, which a successful save clears. Serialize and Parse must change
 * together, since the escapes, the tab-separated fields and the checksum range have to match on
 * both sides.
 */
#include "engine/core/PrefsStore.h"

#include <zlib.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "engine/core/AtomicFile.h"
#include "engine/core/Debug.h"
#include "engine/core/FileBytes.h"

namespace engine {

namespace {
constexpr std::string_view kHeader1 = "SKORBIT-PREFS 1";
constexpr std::string_view kHeader2 = "SKORBIT-PREFS 2";
constexpr const char* kFileName = "playerprefs.txt";

// The first zlib call, with a null buffer, returns the required starting value; the second runs
// the data through it.
std::uint32_t Crc32(std::string_view data) {
    uLong crc = ::crc32(0L, Z_NULL, 0);
    // zlib takes at most a uInt per call; a preference line is far below that.
    crc = ::crc32(crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    return static_cast<std::uint32_t>(crc);
}

// Zero padding keeps the width fixed, 255 giving "000000ff", because ParseCrc refuses any text
// that is not exactly eight characters long. The ninth byte holds the terminator.
std::string Hex8(std::uint32_t v) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", v);
    return buf;
}

// Appends to out without clearing it, so Serialize can build a line in place. A raw tab or newline
// inside a key or string would be read back as a field or line boundary.
void Escape(std::string& out, std::string_view s) {
    for (char c : s) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
}

// Reverses Escape. A lone backslash at the end or an unknown escape makes it fail, and out may
// then hold part of the text, so use it only on true.
bool Unescape(std::string_view s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i >= s.size()) return false;
        switch (s[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return false;
        }
    }
    return true;
}

// Strict by design of the last check: the whole text must be consumed. "12x" stops at the x and
// fails, as do an empty text, a leading space or plus sign, and a number too large for T.
// from_chars ignores the locale, so the decimal point is a dot everywhere.
template <class T>
bool ParseNumber(std::string_view s, T& v, int base = 10) {
    if (s.empty()) return false;
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = std::from_chars(s.data(), s.data() + s.size(), v);
    else
        r = std::from_chars(s.data(), s.data() + s.size(), v, base);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseCrc(std::string_view s, std::uint32_t& crc) {
    return s.size() == 8 && ParseNumber(s, crc, 16);
}

// Cuts the first field off line and leaves the remainder there. From "i<TAB>lives<TAB>3" two calls
// give "i" and "lives" and leave "3" as the value. Without a tab the whole text is the field and
// line becomes empty.
std::string_view NextField(std::string_view& line) {
    size_t tab = line.find('\t');
    std::string_view f = line.substr(0, tab);
    line = tab == std::string_view::npos ? std::string_view{} : line.substr(tab + 1);
    return f;
}

// One "kind, key, value" entry; false when it does not read as one.
bool ParseEntry(std::string_view kindText, std::string_view keyText, std::string_view valueText,
                std::string& key, PrefsStore::Value& value) {
    // The key is filled in before the value has been checked, so callers must ignore both outputs
    // on false.
    if (kindText.size() != 1 || !Unescape(keyText, key)) return false;
    switch (kindText[0]) {
        case 'i': {
            int v;
            if (!ParseNumber(valueText, v)) return false;
            value = v;
            return true;
        }
        case 'f': {
            float v;
            if (!ParseNumber(valueText, v)) return false;
            value = v;
            return true;
        }
        case 's': {
            std::string v;
            if (!Unescape(valueText, v)) return false;
            value = std::move(v);
            return true;
        }
        default:
            return false;
    }
}

// Splits text into lines, each without its "\n" and without a "\r" before it (a file that went through
// a CRLF editor reads the same). The last line has no "\n" when the file was cut.
template <class F>
void ForEachLine(std::string_view text, F&& f) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        const bool complete = nl != std::string_view::npos;
        if (!complete) nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        f(line, complete);
        // For a last line without a newline this lands one past the end and stops the loop: "a\nb"
        // gives "a" as complete, then "b" as incomplete. Empty text gives no call at all.
        pos = nl + 1;
    }
}

// The first format: entries without checksums, one checksum over the whole file in the END line.
PrefsStore::Parsed ParseVersion1(std::string_view text) {
    PrefsStore::Parsed out;
    // Set in advance so that each early return below reports damage. Entries gather in a local map
    // and reach the result only once the END line agrees, because one checksum for the whole file
    // cannot tell which entry is bad.
    out.problem = "damaged (first format)";
    const std::string header = std::string(kHeader1) + "\n";
    size_t pos = header.size();
    PrefsStore::Values parsed;
    while (pos < text.size()) {
        const size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) return out;
        std::string_view line = text.substr(pos, nl - pos);
        if (line.substr(0, 4) == "END\t") {
            std::string_view rest = line.substr(4);
            size_t count = 0;
            std::uint32_t crc = 0;
            // NextField takes the count and leaves the checksum in rest. The checksum covers
            // everything before the END line, header included, and the END line must be the last
            // thing in the file.
            if (!ParseNumber(NextField(rest), count) || count != parsed.size() || !ParseCrc(rest, crc) ||
                crc != Crc32(text.substr(0, pos)) || nl + 1 != text.size())
                return out;
            out.values = std::move(parsed);
            out.whole = true;
            out.problem.clear();
            return out;
        }
        std::string_view kind = NextField(line);
        std::string_view key = NextField(line);
        std::string k;
        PrefsStore::Value v;
        if (!ParseEntry(kind, key, line, k, v)) return out;
        parsed[k] = std::move(v);
        pos = nl + 1;
    }
    return out;
}
}  // namespace

// Loading runs in the body, after all members are set up, and may itself rename and write files
// when it has to repair.
PrefsStore::PrefsStore(std::string folder) : path_(std::move(folder) + "/" + kFileName) {
    Load();
}

int PrefsStore::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // get_if yields null when another type is stored. Nothing is converted: an int 3 read through
    // GetFloat gives the fallback.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float PrefsStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

// Looks up by string_view, so a key string is built only for a new entry. Overwriting may also
// change the type held under the key.
void PrefsStore::Set(std::string_view key, Value v) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(v));
    else
        it->second = std::move(v);
    dirty_ = true;
}

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PrefsStore::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

std::string PrefsStore::Serialize(const Values& values) {
    std::string out(kHeader2);
    out += '\n';
    std::string line;
    for (const auto& [key, value] : values) {
        line.clear();
        std::string text;
        if (const int* i = std::get_if<int>(&value)) {
            line += 'i';
            text = std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            line += 'f';
            char buf[64];
            // Gives the shortest digits that read back as the same float, so 0.1f is stored as
            // "0.1" and repeated saving does not drift.
            auto [p, ec] = std::to_chars(buf, buf + sizeof buf, *f);
            text.assign(buf, ec == std::errc() ? p : buf);
        } else {
            line += 's';
            Escape(text, std::get<std::string>(value));
        }
        line += '\t';
        Escape(line, key);
        line += '\t';
        line += text;
        out += line;
        out += '\t';
        // Taken before the last tab is added, which is the range Parse checks: for lives = 3 it
        // covers "i<TAB>lives<TAB>3".
        out += Hex8(Crc32(line));
        out += '\n';
    }
    const std::string end = "END\t" + std::to_string(values.size());
    out += end + "\t" + Hex8(Crc32(end)) + "\n";
    return out;
}

PrefsStore::Parsed PrefsStore::Parse(std::string_view text) {
    if (text.starts_with(std::string(kHeader1) + "\n")) return ParseVersion1(text);
    Parsed out;
    bool header = false, ended = false, afterEnd = false;
    size_t declared = 0;
    int lineNo = 0;
    ForEachLine(text, [&](std::string_view line, bool complete) {
        if (lineNo++ == 0) {
            header = line == kHeader2;
            // A first line that is not the header falls through and is tested like any other, so
            // an entry is still kept when the header line has been lost.
            if (header) return;
        }
        if (ended) {
            afterEnd = true;
            return;
        }
        // Every line ends in its checksum over what comes before the last tab.
        const size_t lastTab = line.rfind('\t');
        std::uint32_t crc = 0;
        // A line without its newline counts as unsound even if its checksum would match.
        if (!complete || lastTab == std::string_view::npos || !ParseCrc(line.substr(lastTab + 1), crc) ||
            crc != Crc32(line.substr(0, lastTab))) {
            ++out.unsoundLines;
            return;
        }
        std::string_view body = line.substr(0, lastTab);
        if (body.starts_with("END\t")) {
            ended = ParseNumber(body.substr(4), declared);
            if (!ended) ++out.unsoundLines;
            return;
        }
        std::string_view kind = NextField(body);
        std::string_view key = NextField(body);
        std::string k;
        Value v;
        if (!ParseEntry(kind, key, body, k, v)) {
            ++out.unsoundLines;
            return;
        }
        // The first of two lines with the same key wins. The map then holds fewer entries than
        // lines, which the count comparison below can reveal.
        out.values.try_emplace(std::move(k), std::move(v));
    });
    if (!header && out.values.empty()) {
        out.problem = "not a preference file";
    } else if (!header) {
        out.problem = "damaged: the first line is not the header";
    } else if (out.unsoundLines > 0) {
        out.problem = "damaged: " + std::to_string(out.unsoundLines) + " unsound line(s)";
    } else if (!ended) {
        out.problem = "cut short: no end line";
    } else if (afterEnd) {
        out.problem = "damaged: lines after the end line";
    } else if (declared != out.values.size()) {
        out.problem = "damaged: " + std::to_string(out.values.size()) + " entries where the end line says " +
                      std::to_string(declared);
    } else {
        out.whole = true;
    }
    return out;
}

void PrefsStore::Load() {
    std::string text, error;
    const FileBytes::Status status = FileBytes::ReadText(path_, kMaxFileBytes, text, error);
    Parsed primary;
    if (status == FileBytes::Status::Read) {
        primary = Parse(text);
        if (primary.whole) {
            values_ = std::move(primary.values);
            return;
        }
    } else if (status != FileBytes::Status::Missing) {
        primary.problem = error;
    }

    // Fill from the backup what the file does not give soundly; the file's own sound lines are newer.
    std::string backupText, backupError;
    const std::string backupPath = AtomicFile::BackupPath(path_);
    const FileBytes::Status backupStatus =
        FileBytes::ReadText(backupPath, kMaxFileBytes, backupText, backupError);
    // A first start leaves the map empty and clean and creates no file.
    if (status == FileBytes::Status::Missing && backupStatus == FileBytes::Status::Missing) return;  // new
    Parsed backup;
    if (backupStatus == FileBytes::Status::Read) backup = Parse(backupText);
    values_ = std::move(backup.values);
    // Backup values go in first so that the file's own override them. With coins=5 in the file and
    // coins=3, lives=2 in the backup, the result is coins=5, lives=2. Only the values are moved
    // out, so primary.values keeps its size for the message: 1 kept, 2 - 1 = 1 more from the
    // backup.
    for (auto& [key, value] : primary.values) values_.insert_or_assign(key, std::move(value));

    std::string message =
        "[PlayerPrefs] " + path_ + " " +
        (status == FileBytes::Status::Missing ? std::string("is missing") : primary.problem) + "; kept " +
        std::to_string(primary.values.size()) + " sound entries";
    if (backupStatus == FileBytes::Status::Read)
        message += ", " + std::to_string(values_.size() - primary.values.size()) + " more from the backup";
    if (status != FileBytes::Status::Missing) {
        // The damaged file goes out of the way, so the next save cannot rotate it over the sound backup.
        const std::string aside = path_ + ".broken";
        if (std::rename(path_.c_str(), aside.c_str()) == 0)
            message += "; the damaged file is kept as " + aside;
        else
            message += "; cannot keep the damaged file aside: " + std::string(std::strerror(errno));
    }
    Debug::LogWarning(message);
    // Raised before saving, so that a failed write leaves the repaired values marked as unsaved.
    dirty_ = true;
    Save();  // a whole file again, at once
}

bool PrefsStore::Save() {
    std::string error;
    if (!AtomicFile::Write(path_, Serialize(values_), error)) {
        Debug::LogError("[PlayerPrefs] Saving " + path_ + " failed: " + error);
        return false;
    }
    // Reached only after a successful write; on failure the flag and the values in memory stay as
    // they were.
    dirty_ = false;
    return true;
}

}  // namespace engine
