/*
 * Scans text once for colour tags and cuts it into runs, keeping the open colours on a stack.
 * Literal text is held back until a valid tag or the end of the text, then flushed with the colour
 * in force before the tag takes effect. Strip joins the runs of Parse, so both agree on what
 * counts as a tag.
 */
#include "engine/render/RichText.h"

#include <cctype>

namespace engine {

namespace {
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Named {
    const char* name;
    Rgba8 color;
};
constexpr Named kNames[] = {
    {"black", {0, 0, 0, 255}},      {"white", {255, 255, 255, 255}}, {"red", {255, 0, 0, 255}},
    {"green", {0, 128, 0, 255}},    {"lime", {0, 255, 0, 255}},      {"blue", {0, 0, 255, 255}},
    {"yellow", {255, 255, 0, 255}}, {"orange", {255, 165, 0, 255}},  {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}}, {"cyan", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}},
};

// Joins text to the previous run when the colours match, so redundant tags do not split it; empty
// pieces add no run.
void Append(std::vector<RichText::Run>& runs, std::string_view text, const std::optional<Rgba8>& color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color)
        runs.back().text.append(text);
    else
        runs.push_back({std::string(text), color});
}
}  // namespace

std::optional<Rgba8> RichText::ParseColor(std::string_view v) {
    // Accepts the value in matching single or double quotes.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8) return std::nullopt;
        // Alpha stays 255 when six digits are given: #ff8000 yields 255, 128, 0, 255.
        uint8_t c[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < v.size(); i += 2) {
            const int hi = Hex(v[i]), lo = Hex(v[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            c[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
        }
        return Rgba8{c[0], c[1], c[2], c[3]};
    }
    // Names match exactly, in lower case; "Red" is not found.
    for (const auto& n : kNames)
        if (v == n.name) return n.color;
    return std::nullopt;
}

std::vector<RichText::Run> RichText::Parse(std::string_view text) {
    std::vector<Run> runs;
    std::vector<Rgba8> stack;
    auto current = [&]() -> std::optional<Rgba8> {
        if (stack.empty()) return std::nullopt;
        return stack.back();
    };
    size_t i = 0, literalStart = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const size_t close = text.find('>', i);
        // Without another '>' no tag can follow, so the rest is flushed as literal text below.
        if (close == std::string_view::npos) break;
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        bool consumed = false;
        if (tag == "/color") {
            // With no colour open the tag is left unconsumed and stays in the text.
            if (!stack.empty()) {
                Append(runs, text.substr(literalStart, i - literalStart), current());
                stack.pop_back();
                consumed = true;
            }
        } else if (tag.starts_with("color=")) {
            if (auto c = ParseColor(tag.substr(6))) {
                Append(runs, text.substr(literalStart, i - literalStart), current());
                stack.push_back(*c);
                consumed = true;
            }
        }
        if (consumed) {
            i = close + 1;
            literalStart = i;
        } else {
            // Steps one character, not past the '>', so a real tag inside the rejected span is
            // still found: in "<<color=red>" the second '<' opens the colour.
            ++i;
        }
    }
    Append(runs, text.substr(literalStart), current());
    return runs;
}

std::vector<RichText::Run> RichText::Plain(std::string_view text) {
    std::vector<Run> runs;
    Append(runs, text, std::nullopt);
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (const auto& r : Parse(text)) out += r.text;
    return out;
}

}  // namespace engine
