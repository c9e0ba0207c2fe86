/*
 * Cuts recipe text into entries, one line at a time. Read strips the comment and the blanks first,
 * then decides between header, entry and problem, so a bad line costs only itself and its number
 * is reported. Values stay text; callers turn them into numbers with ParseFloat.
 */
#include "engine/audio/RecipeReader.h"

#include <cctype>
#include <charconv>

namespace engine {

std::string_view RecipeReader::Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::optional<float> RecipeReader::ParseFloat(std::string_view s) {
    s = Trim(s);
    // from_chars does not accept a leading plus sign.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    float v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Requiring the whole text to be used turns down "0.5x". "inf" and "nan" do parse, so callers
    // that need a finite number must check.
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::vector<RecipeReader::Entry> RecipeReader::Read(std::string_view text,
                                                    std::vector<std::string>& problems) {
    std::vector<Entry> out;
    std::string section;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // For a last line without a newline this passes text.size() and ends the loop, even
        // through the continues below.
        pos = end + 1;
        ++lineNo;
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) {
            if (end == text.size()) break;
            continue;
        }
        if (line.front() == '[') {
            // A lone "[" fails here too, so the size - 2 below cannot wrap around.
            if (line.back() != ']') {
                problems.push_back("line " + std::to_string(lineNo) + ": unclosed section header");
                continue;
            }
            section = std::string(Trim(line.substr(1, line.size() - 2)));
            continue;
        }
        // The first '=' splits the line: "a=b=c" gives key "a" and value "b=c". An empty value is
        // kept, an empty key is not.
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            problems.push_back("line " + std::to_string(lineNo) + ": expected 'key = value'");
            continue;
        }
        Entry e;
        e.section = section;
        for (char c : Trim(line.substr(0, eq)))
            e.key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        e.value = std::string(Trim(line.substr(eq + 1)));
        e.line = lineNo;
        if (e.key.empty()) {
            problems.push_back("line " + std::to_string(lineNo) + ": empty key");
            continue;
        }
        out.push_back(std::move(e));
        if (end == text.size()) break;
    }
    return out;
}

}  // namespace engine
