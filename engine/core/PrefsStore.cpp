#include "engine/core/PrefsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/FileSync.h"

namespace engine {

namespace {
constexpr std::string_view kHeader = "SKORBIT-PREFS 1\n";
constexpr const char* kFileName = "playerprefs.txt";

uint32_t Crc32(std::string_view data) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char ch : data) crc = table[(crc ^ ch) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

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

template <class T>
bool ParseNumber(std::string_view s, T& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

std::string_view NextField(std::string_view& line) {
    size_t tab = line.find('\t');
    std::string_view f = line.substr(0, tab);
    line = tab == std::string_view::npos ? std::string_view{} : line.substr(tab + 1);
    return f;
}
}  // namespace

PrefsStore::PrefsStore(std::string folder) : path_(std::move(folder) + "/" + kFileName) {
    Load();
}

int PrefsStore::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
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

std::string PrefsStore::Serialize(const std::map<std::string, Value, std::less<>>& values) {
    std::string body(kHeader);
    for (const auto& [key, value] : values) {
        char kind = 's';
        std::string text;
        if (const int* i = std::get_if<int>(&value)) {
            kind = 'i';
            text = std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            kind = 'f';
            char buf[64];
            auto [p, ec] = std::to_chars(buf, buf + sizeof buf, *f);
            text.assign(buf, ec == std::errc() ? p : buf);
        } else {
            Escape(text, std::get<std::string>(value));
        }
        body += kind;
        body += '\t';
        Escape(body, key);
        body += '\t';
        body += text;
        body += '\n';
    }
    char end[64];
    std::snprintf(end, sizeof end, "END\t%zu\t%08x\n", values.size(), Crc32(body));
    return body + end;
}

bool PrefsStore::Parse(std::string_view text) {
    if (text.substr(0, kHeader.size()) != kHeader) return false;
    std::map<std::string, Value, std::less<>> parsed;
    size_t pos = kHeader.size();
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) return false;
        std::string_view line = text.substr(pos, nl - pos);
        if (line.substr(0, 4) == "END\t") {
            std::string_view rest = line.substr(4);
            size_t count = 0;
            uint32_t crc = 0;
            std::string_view countText = NextField(rest);
            if (!ParseNumber(countText, count) || count != parsed.size()) return false;
            auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), crc, 16);
            if (ec != std::errc() || p != rest.data() + rest.size() || rest.size() != 8) return false;
            if (crc != Crc32(text.substr(0, pos)) || nl + 1 != text.size()) return false;
            values_ = std::move(parsed);
            return true;
        }
        std::string_view kindText = NextField(line);
        std::string_view keyText = NextField(line);
        std::string key, str;
        if (kindText.size() != 1 || !Unescape(keyText, key)) return false;
        switch (kindText[0]) {
            case 'i': {
                int v;
                if (!ParseNumber(line, v)) return false;
                parsed[key] = v;
                break;
            }
            case 'f': {
                float v;
                if (!ParseNumber(line, v)) return false;
                parsed[key] = v;
                break;
            }
            case 's':
                if (!Unescape(line, str)) return false;
                parsed[key] = str;
                break;
            default:
                return false;
        }
        pos = nl + 1;
    }
    return false;  // no END line: truncated
}

void PrefsStore::Load() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;  // no file yet: empty
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    if (!Parse(text)) {
        values_.clear();
        Debug::LogWarning("[PlayerPrefs] " + path_ +
                          " is not a valid preference file; starting with no preferences");
    }
}

bool PrefsStore::Save() {
    const std::string data = Serialize(values_);
    const std::string tmp = path_ + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Debug::LogError("[PlayerPrefs] Cannot write " + tmp + ": " + std::strerror(errno));
        return false;
    }
    bool ok = FileSync::WriteAll(fd, data.data(), data.size());
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(tmp.c_str(), path_.c_str()) != 0) ok = false;
    if (!ok) {
        Debug::LogError("[PlayerPrefs] Saving " + path_ + " failed: " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    FileSync::SyncFolderOf(path_);  // makes the rename itself durable
    dirty_ = false;
    return true;
}

}  // namespace engine
