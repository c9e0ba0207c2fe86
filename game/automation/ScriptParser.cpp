/*
 * Turns script text into a list of commands, reading it line by line and stopping at the first
 * line it cannot accept. Each line is trimmed and its first word picks a branch, which fills a
 * ScriptCommand from the words that follow or sets a problem text. A problem, whichever branch set
 * it, ends in the same place: the commands gathered so far are dropped and the line number and
 * reason are returned. Reading from a file only adds the loading step and then goes through the
 * same parse.
 */
#include "game/automation/ScriptParser.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/core/FileBytes.h"

using engine::KeyCode;

namespace {

// Names are matched exactly, case included, and two names may give the same key, as "Back" and
// "Escape" do. The size must equal the number of rows: a larger one would add rows with an empty
// name, which would also show up in the list of keys in the error message.
constexpr std::array<std::pair<std::string_view, KeyCode>, 11> kKeys{{
    {"Escape", KeyCode::Escape},
    {"Back", KeyCode::Escape},
    {"Return", KeyCode::Return},
    {"Space", KeyCode::Space},
    {"LeftArrow", KeyCode::LeftArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"A", KeyCode::A},
    {"D", KeyCode::D},
    {"P", KeyCode::P},
}};

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// The carriage return is dropped only at the end, where a file with Windows line ends leaves it;
// elsewhere in the line it is an ordinary character.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && (IsSpace(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The first word of s; s keeps the rest, its leading spaces removed.
std::string_view Word(std::string_view& s) {
    // Since s starts without spaces (the caller trims it, and each call strips what follows the
    // word), an empty result means that no words are left.
    size_t end = 0;
    while (end < s.size() && !IsSpace(s[end])) ++end;
    std::string_view word = s.substr(0, end);
    s.remove_prefix(end);
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    return word;
}

// Accepts the word only when all of it is a number: "1.5x" stops at the x, so ptr is not end, and
// an empty word is an error from from_chars. isfinite turns away "inf" and "nan", which from_chars
// does parse. Both bounds are allowed values. out may be written even when the result is false, so
// use it only after true.
bool Number(std::string_view word, float lo, float hi, float& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out) && out >= lo && out <= hi;
}

}  // namespace

// key is left as it was when the name is unknown.
bool ScriptParser::KeyByName(std::string_view name, KeyCode& key) {
    for (const auto& [n, k] : kKeys)
        if (n == name) {
            key = k;
            return true;
        }
    return false;
}

ScriptParser::Result ScriptParser::ParseFile(const std::string& path) {
    std::string text, error;
    const engine::FileBytes::Status status = engine::FileBytes::ReadText(path, kMaxScriptBytes, text, error);
    if (status == engine::FileBytes::Status::Read) return Parse(text);
    Result r;
    if (status == engine::FileBytes::Status::Missing)
        r.error = "cannot read " + path + ": no such file";
    else if (status == engine::FileBytes::Status::TooLarge)
        r.errorLine = 1, r.error = "the script is longer than " + std::to_string(kMaxScriptBytes) + " bytes";
    else
        r.error = error;
    return r;
}

ScriptParser::Result ScriptParser::Parse(std::string_view script) {
    Result r;
    // Clearing the commands keeps a caller that overlooks the error from running the first half of
    // a script.
    auto fail = [&r](int line, std::string why) {
        r.commands.clear();
        r.errorLine = line;
        r.error = std::move(why);
        return r;
    };
    if (script.size() > kMaxScriptBytes)
        return fail(1, "the script is longer than " + std::to_string(kMaxScriptBytes) + " bytes");
    int lineNo = 0;
    while (!script.empty()) {
        ++lineNo;
        const size_t nl = script.find('\n');
        std::string_view raw = script.substr(0, nl);
        // The last line may lack its newline: find then gives npos, substr takes all that is left,
        // and the whole remainder is removed so that the loop ends.
        script.remove_prefix(nl == std::string_view::npos ? script.size() : nl + 1);
        // The raw line is measured, before trimming and before comments are skipped, so a long
        // comment line fails too.
        if (raw.size() > kMaxLineBytes)
            return fail(lineNo, "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
        if (raw.find('\0') != std::string_view::npos) return fail(lineNo, "the line holds a NUL byte");
        std::string_view rest = Trim(raw);
        if (rest.empty() || rest.front() == '#') continue;

        ScriptCommand c;
        c.line = lineNo;
        c.source = std::string(rest);
        const std::string_view verb = Word(rest);
        // Counts the words after the verb on a copy, so rest is still whole for the Word calls
        // that read the values. For "tap A B" the count is 2 where 1 is expected, and the form is
        // returned as the problem; an empty string means the count is right.
        auto words = [&](size_t n, const char* form) -> std::string {
            std::string_view probe = rest;
            size_t count = 0;
            while (!Word(probe).empty()) ++count;
            if (count == n) return {};
            return std::string("expected \"") + form + "\"";
        };
        std::string problem;
        if (verb == "tap" || verb == "text") {
            c.kind = verb == "tap" ? ScriptCommand::Kind::Tap : ScriptCommand::Kind::Text;
            problem = words(1, verb == "tap" ? "tap NAME" : "text NAME");
            c.name = std::string(Word(rest));
        } else if (verb == "expect") {
            c.kind = ScriptCommand::Kind::Expect;
            // Word moves rest past the name and the spaces after it, so what remains is the
            // label's text with its inner spaces kept: "expect Title Game  Over" gives "Game
            // Over".
            c.name = std::string(Word(rest));
            c.text = std::string(rest);
            if (c.name.empty() || c.text.empty()) problem = "expected \"expect NAME TEXT\"";
        } else if (verb == "drag") {
            c.kind = ScriptCommand::Kind::Drag;
            problem = words(5, "drag X1 Y1 X2 Y2 SECONDS");
            if (problem.empty()) {
                float* coords[] = {&c.x1, &c.y1, &c.x2, &c.y2};
                for (float* v : coords)
                    if (!Number(Word(rest), 0.f, 1.f, *v))
                        problem = "drag points are screen fractions from 0 to 1";
                // The four points have been taken from rest by now, so the next word is the fifth,
                // the seconds.
                if (problem.empty() && !Number(Word(rest), 0.f, kMaxSeconds, c.seconds))
                    problem = "drag seconds go from 0 to " + std::to_string(static_cast<int>(kMaxSeconds));
            }
        } else if (verb == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            problem = words(1, "wait SECONDS");
            if (problem.empty() && !Number(Word(rest), 0.f, kMaxSeconds, c.seconds))
                problem = "wait takes seconds from 0 to " + std::to_string(static_cast<int>(kMaxSeconds));
        } else if (verb == "key") {
            c.kind = ScriptCommand::Kind::Key;
            problem = words(1, "key NAME");
            c.name = std::string(Word(rest));
            if (problem.empty() && !KeyByName(c.name, c.key)) {
                problem = "unknown key \"" + c.name + "\" (keys:";
                for (const auto& [n, k] : kKeys) problem += " " + std::string(n);
                problem += ")";
            }
        } else if (verb == "shot") {
            c.kind = ScriptCommand::Kind::Shot;
            // The whole rest of the line is the file, so its name may hold spaces.
            c.text = std::string(rest);
            if (c.text.empty()) problem = "expected \"shot FILE.png\"";
        } else if (verb == "until") {
            c.kind = ScriptCommand::Kind::Until;
            problem = words(2, "until NAME SECONDS");
            c.name = std::string(Word(rest));
            if (problem.empty() && !Number(Word(rest), 0.f, kMaxSeconds, c.seconds))
                problem = "until takes seconds from 0 to " + std::to_string(static_cast<int>(kMaxSeconds));
        } else if (verb == "hash") {
            c.kind = ScriptCommand::Kind::Hash;
            problem = words(0, "hash");
        } else if (verb == "list" || verb == "record") {
            c.kind = verb == "list" ? ScriptCommand::Kind::List : ScriptCommand::Kind::Record;
            problem = words(0, verb == "list" ? "list" : "record");
        } else {
            problem = "unknown command \"" + std::string(verb) +
                      "\" (commands: tap drag key wait list text shot record expect hash until)";
        }
        // Branches may go on filling c after a wrong word count; that is harmless, because the
        // command is dropped here before it can join the list.
        if (!problem.empty()) return fail(lineNo, problem);
        r.commands.push_back(std::move(c));
    }
    return r;
}
