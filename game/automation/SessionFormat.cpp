/*
 * Writes and reads the line-based text of a session recording. The writing side is a set of free
 * functions, one for each sort of line, whose results are strung together; the reading side is a
 * Reader that goes through the text once, fills a Session and empties it again at the first fault.
 * Lines depend on those before them: a '.' frame repeats an earlier step, and the other lines
 * after the header name the count of frames so far. Both sides share the key names, the input
 * prefixes and the escapes, so a change to the format has to be made in both.
 */
#include "game/automation/SessionFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace session {

namespace {

using engine::InputEvent;
using engine::KeyCode;
using NoticeKind = engine::PlatformNotices::Kind;
using T = InputEvent::Type;

// These two bounds are applied on reading; the Append functions write whatever value they are
// given.
constexpr float kMaxDt = 10.f;
constexpr float kMaxCoordinate = 1e6f;

// Indexed by the KeyCode value, so the names must stand in the order of the enum. The assert below
// ties the enum's end to F12 but cannot notice two names that changed places.
constexpr std::array<const char*, static_cast<size_t>(KeyCode::Count)> kKeyNames{
    "None",      "Escape",    "Return",     "Space",       "Backspace",
    "Tab",       "Delete",    "LeftArrow",  "RightArrow",  "UpArrow",
    "DownArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "Alpha0",    "Alpha1",    "Alpha2",     "Alpha3",      "Alpha4",
    "Alpha5",    "Alpha6",    "Alpha7",     "Alpha8",      "Alpha9",
    "A",         "B",         "C",          "D",           "E",
    "F",         "G",         "H",          "I",           "J",
    "K",         "L",         "M",          "N",           "O",
    "P",         "Q",         "R",          "S",           "T",
    "U",         "V",         "W",          "X",           "Y",
    "Z",         "F1",        "F2",         "F3",          "F4",
    "F5",        "F6",        "F7",         "F8",          "F9",
    "F10",       "F11",       "F12"};
static_assert(static_cast<size_t>(KeyCode::F12) + 1 == static_cast<size_t>(KeyCode::Count),
              "every key has a name in a recording");

// to_chars without a precision gives the shortest text that reads back as the same float, whatever
// the locale: 0.1f becomes "0.1". A replayed step is therefore bit for bit the recorded one.
void AppendNumber(std::string& out, float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, ec == std::errc() ? end : buf);
}

template <class I>
void AppendInt(std::string& out, I v) {
    // The longest 64-bit number takes 20 characters with its sign, so this buffer holds any of
    // them.
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, ec == std::errc() ? end : buf);
}

void AppendPoint(std::string& out, engine::Vector2 p) {
    AppendNumber(out, p.x);
    out += ',';
    AppendNumber(out, p.y);
}

// The whole text has to be a number: "1.5x" fails because the parse stops before the end.
// from_chars also takes "inf" and "nan", hence the finite test. On failure `out` may already have
// been written.
bool ParseFloat(std::string_view s, float& out) {
    if (s.empty()) return false;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

// Refuses trailing characters and values that do not fit I, rather than wrapping them: 99999999999
// fails for a 32-bit int, and "-1" fails for an unsigned type.
template <class I>
bool ParseInt(std::string_view s, I& out) {
    if (s.empty()) return false;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

// Splits s at each `sep` into exactly n parts.
template <size_t N>
bool Split(std::string_view s, char sep, std::array<std::string_view, N>& parts) {
    // With N = 2, "3,4" gives "3" in the first pass, and the last pass takes all that is left. The
    // closing test then refuses "3,4,5", whose last part would be "4,5". Empty parts pass here and
    // are left to the number parsers, which refuse them.
    for (size_t i = 0; i < N; ++i) {
        const size_t at = i + 1 < N ? s.find(sep) : std::string_view::npos;
        if (i + 1 < N && at == std::string_view::npos) return false;
        parts[i] = s.substr(0, at);
        if (i + 1 < N) s.remove_prefix(at + 1);
    }
    return parts[N - 1].find(sep) == std::string_view::npos;
}

bool ParseCoordinate(std::string_view s, float& v) {
    return ParseFloat(s, v) && std::fabs(v) <= kMaxCoordinate;
}

bool ParsePoint(std::string_view s, engine::Vector2& p) {
    std::array<std::string_view, 2> xy;
    return Split(s, ',', xy) && ParseCoordinate(xy[0], p.x) && ParseCoordinate(xy[1], p.y);
}

// Reads width, height, dots per inch and then the safe area's x, y, width and height, as in
// "1080,1920,420,0,0,1080,1920". Values are stored as they are read, so a false return can leave
// `screen` half filled.
bool ParseScreen(std::string_view s, Screen& screen) {
    std::array<std::string_view, 7> v;
    if (!Split(s, ',', v)) return false;
    if (!ParseInt(v[0], screen.width) || !ParseInt(v[1], screen.height) || !ParseFloat(v[2], screen.dpi))
        return false;
    if (screen.width < 1 || screen.height < 1 || screen.width > 16384 || screen.height > 16384) return false;
    if (!(screen.dpi > 0 && screen.dpi <= 10000)) return false;
    // Parts 3 to 6 of the text go to these four fields in turn, so their order here is part of the
    // format.
    float* r[] = {&screen.safeArea.x, &screen.safeArea.y, &screen.safeArea.width, &screen.safeArea.height};
    for (int i = 0; i < 4; ++i)
        if (!ParseCoordinate(v[static_cast<size_t>(3 + i)], *r[i])) return false;
    return true;
}

// Must write the seven fields in the order ParseScreen reads them. Both the header's screen and
// the "screen:" event use it.
void AppendScreen(std::string& out, const Screen& s) {
    AppendInt(out, s.width);
    out += ',';
    AppendInt(out, s.height);
    out += ',';
    AppendNumber(out, s.dpi);
    for (float v : {s.safeArea.x, s.safeArea.y, s.safeArea.width, s.safeArea.height}) {
        out += ',';
        AppendNumber(out, v);
    }
}

// Takes lower case only, as Hash writes it, so that two equal hashes are also equal as text.
bool IsHash(std::string_view s) {
    if (s.size() != 16) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Two lower-case digits make a byte: "4f" is 4 * 16 + 15 = 79. An empty text succeeds with no
// bytes, which is how an empty file is carried. After a bad digit `out` holds the bytes decoded up
// to there.
bool FromHex(std::string_view hex, std::string& out) {
    if (hex.size() % 2) return false;
    out.clear();
    out.reserve(hex.size() / 2);
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

}  // namespace

// Accepts one to four parts joined by '/', each 1 to 64 characters from a short list. The list has
// no backslash or colon, so drive letters and Windows separators fail, and "." and ".." are
// refused by name, so the path cannot climb out of the folder it is joined to.
bool SafeDataPath(std::string_view path) {
    if (path.empty() || path.size() > 255) return false;
    int parts = 0;
    while (true) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // A leading, trailing or doubled slash shows up as an empty part: "/a" begins with one and
        // "a/" ends with one.
        if (part.empty() || part.size() > 64 || part == "." || part == ".." || ++parts > 4) return false;
        for (char c : part)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_' || c == '.'))
                return false;
        if (slash == std::string_view::npos) return true;
        path.remove_prefix(slash + 1);
    }
}

namespace {

struct InputToken {
    const char* prefix;
    T type;
    bool touch;
};
// Looked up by type when writing and by prefix when reading, so a row added here serves both ways.
// No prefix may be the beginning of another, since the reader acts on the first that fits.
constexpr InputToken kInputTokens[] = {
    {"td", T::TouchDown, true},   {"tm", T::TouchMove, true},  {"tu", T::TouchUp, true},
    {"tc", T::TouchCancel, true}, {"md", T::MouseDown, false}, {"mu", T::MouseUp, false},
};

void AppendEvent(std::string& out, const Event& e) {
    switch (e.kind) {
        case Event::Kind::Input: {
            const InputEvent& in = e.input;
            // Keys carry a name instead of an id and a position, so they are written before the
            // table is searched.
            if (in.type == T::KeyDown || in.type == T::KeyUp) {
                out += in.type == T::KeyDown ? "kd:" : "ku:";
                out += KeyName(in.key) ? KeyName(in.key) : "None";
                return;
            }
            if (in.type == T::MouseMove) {
                out += "mm:";
                AppendPoint(out, in.position);
                return;
            }
            for (const InputToken& t : kInputTokens)
                if (t.type == in.type) {
                    out += t.prefix;
                    AppendInt(out, in.id);
                    out += ':';
                    AppendPoint(out, in.position);
                    return;
                }
            return;
        }
        case Event::Kind::Notice:
            out += e.notice == NoticeKind::Pause    ? "pause"
                   : e.notice == NoticeKind::Resume ? "resume"
                                                    : "quit";
            return;
        // A wheel turn keeps its place in the position of the event's input, and ParseEvent puts
        // it back there.
        case Event::Kind::Scroll:
            out += "wh:";
            AppendPoint(out, e.input.position);
            out += ',';
            AppendNumber(out, e.notches);
            return;
        case Event::Kind::Hide:
            out += "hide";
            return;
        case Event::Kind::Show:
            out += "show";
            return;
        case Event::Kind::Clock:
            out += '@';
            AppendInt(out, e.ticks);
            return;
        case Event::Kind::ScreenChange:
            out += "screen:";
            AppendScreen(out, e.screen);
            return;
    }
}

// One event word of a frame line; false with the reason in `why`.
bool ParseEvent(std::string_view w, Event& e, std::string& why) {
    // Clears what an earlier word may have left. The key, mouse and touch branches below set no
    // kind and rely on the one a fresh Event has.
    e = Event{};
    if (w == "pause" || w == "resume" || w == "quit") {
        e.kind = Event::Kind::Notice;
        e.notice = w == "pause" ? NoticeKind::Pause : w == "resume" ? NoticeKind::Resume : NoticeKind::Quit;
        return true;
    }
    if (w == "hide" || w == "show") {
        e.kind = w == "hide" ? Event::Kind::Hide : Event::Kind::Show;
        return true;
    }
    // front() needs a word that is not empty; ReadFrame refuses empty words before it calls this.
    if (w.front() == '@') {
        e.kind = Event::Kind::Clock;
        if (ParseInt(w.substr(1), e.ticks) && e.ticks >= 0) return true;
        why = "a clock is a count of ticks from 0";
        return false;
    }
    const size_t colon = w.find(':');
    // The words without a colon have been dealt with above, so from here on one must split the
    // name from its values.
    if (colon == std::string_view::npos) {
        why = "unknown event \"" + std::string(w) + "\"";
        return false;
    }
    const std::string_view head = w.substr(0, colon), rest = w.substr(colon + 1);
    if (head == "kd" || head == "ku") {
        e.input.type = head == "kd" ? T::KeyDown : T::KeyUp;
        if (KeyByName(rest, e.input.key)) return true;
        why = "unknown key \"" + std::string(rest) + "\"";
        return false;
    }
    if (head == "mm") {
        e.input.type = T::MouseMove;
        if (ParsePoint(rest, e.input.position)) return true;
        why = "a position is x,y in pixels";
        return false;
    }
    if (head == "wh") {
        // The three values are the pointer's x and y and the notches turned, at most 1000 either
        // way.
        e.kind = Event::Kind::Scroll;
        std::array<std::string_view, 3> v;
        if (Split(rest, ',', v) && ParseCoordinate(v[0], e.input.position.x) &&
            ParseCoordinate(v[1], e.input.position.y) && ParseFloat(v[2], e.notches) &&
            std::fabs(e.notches) <= 1000)
            return true;
        why = "a wheel turn is x,y,notches";
        return false;
    }
    if (head == "screen") {
        e.kind = Event::Kind::ScreenChange;
        if (ParseScreen(rest, e.screen)) return true;
        why = "a screen is W,H,DPI,X,Y,W,H";
        return false;
    }
    // The id stands between prefix and colon: "mu0:10,20" is prefix "mu", button 0, position
    // 10,20. A bare "mu" has no id, is passed over by each row and ends as an unknown event.
    for (const InputToken& t : kInputTokens) {
        const std::string_view prefix = t.prefix;
        if (head.size() <= prefix.size() || head.substr(0, prefix.size()) != prefix) continue;
        e.input.type = t.type;
        // The highest id depends on the kind: kMaxFinger for touches, 2 for mouse buttons.
        const int most = t.touch ? kMaxFinger : 2;
        if (!ParseInt(head.substr(prefix.size()), e.input.id) || e.input.id < 0 || e.input.id > most) {
            why =
                std::string(t.touch ? "a finger is 0 to " : "a mouse button is 0 to ") + std::to_string(most);
            return false;
        }
        if (ParsePoint(rest, e.input.position)) return true;
        why = "a position is x,y in pixels";
        return false;
    }
    why = "unknown event \"" + std::string(w) + "\"";
    return false;
}

// Cuts the first word and the one space after it off the front of `s`: "a b" returns "a" and
// leaves "b". A doubled space makes the next word empty, and an empty `s` gives an empty word, so
// callers can ask again without testing first.
std::string_view Word(std::string_view& s) {
    const size_t space = s.find(' ');
    const std::string_view w = s.substr(0, space);
    s.remove_prefix(space == std::string_view::npos ? s.size() : space + 1);
    return w;
}

// Reads into the ParseResult it was given, which has to outlive it. s_ refers to the session
// inside r_, so what Fail clears there is cleared for both.
class Reader {
public:
    explicit Reader(ParseResult& r) : r_(r), s_(r.session) {}

    // Returns false so that a caller can stop and report in one statement. The session is emptied,
    // so a failed parse hands over the line and the reason but no half-read recording.
    bool Fail(std::string why) {
        r_.errorLine = line_;
        r_.error = std::move(why);
        r_.session = Session{};
        return false;
    }

    bool Read(std::string_view text) {
        if (text.size() > kMaxFileBytes)
            return line_ = 1,
                   Fail("the recording is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
        bool header = false;
        while (!text.empty()) {
            ++line_;
            const size_t nl = text.find('\n');
            // Once the header is in, the unfinished line is dropped without an error, so a
            // recording broken off while it was being written still reads up to its last whole
            // line. Before that point there is nothing to replay, and it fails.
            if (nl == std::string_view::npos) {
                // A last line without its end: cut off as it was written.
                if (line_ == 1 && text.substr(0, kMagic.size()) != kMagic.substr(0, text.size()))
                    return Fail("this is not a session recording (it does not begin \"skorbit-session\")");
                if (!header) return Fail("the recording stops inside its header");
                break;
            }
            std::string_view line = text.substr(0, nl);
            text.remove_prefix(nl + 1);
            // Lets a recording whose line ends became CR LF read the same.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            // The first two lines have a limit of their own, because the header holds whole data
            // files at two hex digits a byte.
            if (line.size() > (line_ <= 2 ? kMaxHeaderBytes : kMaxLineBytes))
                return Fail("the line is too long");
            if (line_ == 1) {
                if (!ReadMagic(line)) return false;
                continue;
            }
            if (line_ == 2) {
                if (!ReadHeader(line)) return false;
                header = true;
                continue;
            }
            // Blank lines and '#' lines still count in line_, so reported numbers match the file.
            // As this comes before the test for an end line, they may also follow it.
            if (line.empty() || line.front() == '#') continue;
            if (s_.end) return Fail("nothing may follow the end line");
            if (!ReadItem(line)) return false;
        }
        // An empty text or a lone first line ends up here; the error names the line that should
        // have come next.
        if (!header) return ++line_, Fail("the recording stops before its header");
        return true;
    }

private:
    bool ReadMagic(std::string_view line) {
        std::string_view rest = line;
        const std::string_view magic = Word(rest);
        if (magic != kMagic)
            return Fail("this is not a session recording (it does not begin \"skorbit-session\")");
        int version = 0;
        // The rest of the line has to be the number and nothing else. Any version but the current
        // one is refused, older ones included; there is no conversion.
        if (!ParseInt(rest, version)) return Fail("the format version is not a number");
        if (version != kFormatVersion)
            return Fail("the recording is of format " + std::to_string(version) +
                        "; this game reads format " + std::to_string(kFormatVersion));
        return true;
    }

    bool ReadHeader(std::string_view line) {
        if (line.substr(0, 2) != "h ") return Fail("the second line must be the header (\"h {...}\")");
        // With exceptions turned off, broken JSON comes back as a discarded value, which the next
        // line tests.
        const nlohmann::json j = nlohmann::json::parse(line.substr(2), nullptr, false);
        if (j.is_discarded() || !j.is_object()) return Fail("the header is not a JSON object");
        Header& h = s_.header;
        // A missing key passes when it is not required and leaves the field at its default; a key
        // with a value that is not a string fails either way.
        auto text = [&](const char* key, std::string& out, bool required) {
            const auto it = j.find(key);
            if (it == j.end()) return !required;
            if (!it->is_string()) return false;
            out = it->get<std::string>();
            return true;
        };
        if (!text("game", h.game, true)) return Fail("the header has no game version");
        // The name is kept as written in `language` and also decoded into deviceLanguage.
        if (!text("language", h.language, true) || !LanguageByName(h.language, h.deviceLanguage))
            return Fail("the header's language is not en, ko or a language number from 0 to 42");
        // If the key is missing, the header's default goes through the same list of names.
        if (!text("renderer", h.renderer, false) ||
            (h.renderer != "software" && h.renderer != "accelerated" && h.renderer != "none"))
            return Fail("the header's renderer is not software, accelerated or none");
        if (!text("drawn", h.drawn, false) || (h.drawn != "every" && h.drawn != "checked"))
            return Fail("the header's drawn is not every or checked");
        if (!text("cpu", h.cpu, false)) return Fail("the header's cpu is a text");
        if (!text("driver", h.driver, false) || !text("started", h.started, false))
            return Fail("the header's driver and start are texts");
        // A missing seed and a null one mean the same: the field stays empty. 4294967296, one past
        // the 32-bit range, is refused instead of turning into 0.
        if (const auto it = j.find("seed"); it != j.end() && !it->is_null()) {
            if (!it->is_number_unsigned() ||
                it->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max())
                return Fail("the header's seed is not a whole number of 32 bits");
            h.seed = static_cast<std::uint32_t>(it->get<std::uint64_t>());
        }
        // Unlike the seed, the clock is required. It has to be a whole number from 0 to the
        // largest signed 64-bit value.
        const auto clock = j.find("clock");
        if (clock == j.end() || !clock->is_number_integer() ||
            (clock->is_number_unsigned() &&
             clock->get<std::uint64_t>() >
                 static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) ||
            clock->get<std::int64_t>() < 0)
            return Fail("the header's clock is not a count of ticks");
        h.clock = clock->get<std::int64_t>();
        const auto offline = j.find("offline");
        if (offline != j.end()) {
            if (!offline->is_boolean()) return Fail("the header's offline is not true or false");
            h.offline = offline->get<bool>();
        }
        const auto screen = j.find("screen");
        if (screen == j.end() || !screen->is_string() || !ParseScreen(screen->get<std::string>(), h.screen))
            return Fail("the header's screen is not \"W,H,DPI,X,Y,W,H\"");
        if (const auto options = j.find("options"); options != j.end()) {
            if (!options->is_object()) return Fail("the header's options are not an object");
            // This JSON type keeps its keys sorted, so options, and the files below, arrive in the
            // order of their names and not in the order they were written.
            for (const auto& [key, value] : options->items()) {
                if (!value.is_string()) return Fail("the header's option " + key + " is not a text");
                h.options.emplace_back(key, value.get<std::string>());
            }
        }
        if (const auto files = j.find("files"); files != j.end()) {
            if (!files->is_object()) return Fail("the header's files are not an object");
            for (const auto& [path, hex] : files->items()) {
                // Testing the path here makes a bad recording fail as it is read, before any of
                // its files is written; RestoreDataFolder tests again for lists that come from
                // elsewhere.
                if (!SafeDataPath(path))
                    return Fail("the header names a file outside the data folder: " + path);
                DataFile f{path, {}};
                if (!hex.is_string() || !FromHex(hex.get<std::string>(), f.bytes))
                    return Fail("the header's file " + path + " is not in hex");
                h.files.push_back(std::move(f));
            }
        }
        return true;
    }

    bool ReadItem(std::string_view line) {
        const char c = line.front();
        // A frame line has no letter in front; its step comes first. "-0.5" is sent there as well
        // and refused as a negative step.
        if (c == '.' || c == '-' || (c >= '0' && c <= '9')) return ReadFrame(line);
        std::string_view rest = line;
        const std::string_view kind = Word(rest);
        std::uint64_t frame = 0;
        if (!ParseInt(Word(rest), frame))
            return Fail("a line of kind \"" + std::string(kind) + "\" needs a frame number");
        if (kind == "e") return ReadEnd(frame, rest);
        // After three frame lines the number has to be 3. A frame line that was lost or doubled
        // therefore shows at the next line that names a frame.
        if (frame != s_.frames)
            return Fail("the line belongs to frame " + std::to_string(frame) + " but comes after frame " +
                        std::to_string(s_.frames));
        Line l;
        l.frame = frame;
        if (kind == "q") {
            if (!rest.empty()) return Fail("expected \"q FRAME\"");
            l.kind = Line::Kind::LoopQuit;
        } else if (kind == "a") {
            l.kind = Line::Kind::Answer;
            if (!ParseInt(Word(rest), l.order) || l.order > (1ull << 53))
                return Fail("expected \"a FRAME ORDER NAME\"");
            if (rest.empty() || !Unescape(rest, l.what)) return Fail("an answer needs the name of its code");
        } else if (kind == "l") {
            l.kind = Line::Kind::Log;
            const std::string_view level = Word(rest);
            if (level.size() != 1 || (level[0] != 'i' && level[0] != 'w' && level[0] != 'e'))
                return Fail("a log line's level is i, w or e");
            l.level = level[0];
            if (!Unescape(rest, l.value)) return Fail("a broken escape in the log line");
        } else if (kind == "o") {
            // Outcomes and milliseconds are checked for form but kept as the text that was
            // recorded, not as numbers or enum values.
            l.kind = Line::Kind::Outside;
            l.what = std::string(Word(rest));
            if (l.what == "share") {
                engine::ShareOutcome outcome;
                if (!ShareOutcomeByName(rest, outcome))
                    return Fail("a share's outcome is chooser, clipboard or unavailable");
                l.value = std::string(rest);
            } else if (l.what == "vibrate") {
                int ms = 0;
                if (!ParseInt(rest, ms)) return Fail("a vibration is a whole number of milliseconds");
                l.value = std::string(rest);
            } else if (l.what == "url") {
                if (!Unescape(rest, l.value)) return Fail("a broken escape in the address");
            } else {
                return Fail("unknown device call \"" + l.what + "\" (share, url, vibrate)");
            }
        } else if (kind == "c") {
            l.kind = Line::Kind::Check;
            l.what = std::string(Word(rest));
            if (l.what == "record") {
                if (!Unescape(rest, l.value) || l.value.empty())
                    return Fail("a record check needs the record's JSON");
            } else if (l.what == "text") {
                // The name ends at the first space, so FormatLine writes its own spaces as "\x20".
                // The label's text is the rest of the line and may hold spaces or be empty, while
                // a record may not.
                if (!Unescape(Word(rest), l.name) || l.name.empty())
                    return Fail("a text check needs a label's name");
                if (!Unescape(rest, l.value)) return Fail("a broken escape in the label's text");
            } else if (l.what == "pixels") {
                if (!IsHash(rest)) return Fail("a pixel check needs a hash of 16 hex digits");
                l.value = std::string(rest);
            } else {
                return Fail("unknown check \"" + l.what + "\" (record, text, pixels)");
            }
        } else {
            return Fail("unknown line \"" + std::string(kind) + "\"");
        }
        s_.lines.push_back(std::move(l));
        return true;
    }

    bool ReadEnd(std::uint64_t frame, std::string_view rest) {
        // The count has to agree with the frames read, so a recording that lost frames in the
        // middle is not taken for whole.
        if (frame != s_.frames)
            return Fail("the end line counts " + std::to_string(frame) + " frames; the recording has " +
                        std::to_string(s_.frames));
        End e;
        e.frames = frame;
        const std::string_view record = Word(rest), pixels = Word(rest);
        // "record=" and "pixels=" are seven characters each, which is what the cuts below rely on.
        // A line without hashes reads "e 120 record=none pixels=-".
        if (record.substr(0, 7) != "record=" || pixels.substr(0, 7) != "pixels=" || !rest.empty())
            return Fail("expected \"e FRAMES record=HASH pixels=HASH\"");
        e.record = std::string(record.substr(7));
        e.pixels = std::string(pixels.substr(7));
        if (!(IsHash(e.record) || e.record == "none") || !(IsHash(e.pixels) || e.pixels == "-"))
            return Fail("an end hash is 16 hex digits (or none, -)");
        s_.end = std::move(e);
        return true;
    }

    bool ReadFrame(std::string_view line) {
        if (s_.frames >= kMaxFrames) return Fail("more than " + std::to_string(kMaxFrames) + " frames");
        std::string_view rest = line;
        const std::string_view step = Word(rest);
        FrameRun run;
        // A suspended frame borrows the last step, or 0 if there was none, and leaves lastDt_
        // alone. After "0.5", "-", "." the third frame again has a step of 0.5.
        if (step == "-") {
            run.suspended = true;
            run.dt = lastDt_.value_or(0.f);
        } else if (step == ".") {
            if (!lastDt_) return Fail("'.' repeats the step of a frame before, and there is none");
            run.dt = *lastDt_;
        } else if (!ParseFloat(step, run.dt) || run.dt < 0 || run.dt > kMaxDt) {
            return Fail("a frame's step is seconds from 0 to 10");
        } else {
            lastDt_ = run.dt;
        }
        // Events of all frames lie in one list; a run holds the place of its first event and how
        // many follow.
        run.firstEvent = static_cast<std::uint32_t>(s_.events.size());
        while (!rest.empty()) {
            const std::string_view w = Word(rest);
            if (w.empty()) return Fail("two spaces in a frame line");
            Event e;
            std::string why;
            if (!ParseEvent(w, e, why)) return Fail(why);
            // Keeps the positions and counts well inside the 32 bits that a run stores them in.
            if (s_.events.size() >= (1u << 30)) return Fail("too many events");
            s_.events.push_back(e);
        }
        run.eventCount = static_cast<std::uint32_t>(s_.events.size()) - run.firstEvent;
        ++s_.frames;
        // A frame without events that matches the last run only raises its count: "0.5 pause",
        // ".", "." make one run raised twice. The last run may have events, as here, and they
        // belong to its first frame alone. Code that walks the runs must not repeat them for the
        // frames after it.
        if (run.eventCount == 0 && !s_.runs.empty()) {
            FrameRun& last = s_.runs.back();
            if (last.dt == run.dt && last.suspended == run.suspended &&
                last.count < std::numeric_limits<std::uint32_t>::max()) {
                ++last.count;
                return true;
            }
        }
        s_.runs.push_back(run);
        return true;
    }

    ParseResult& r_;
    Session& s_;
    int line_ = 0;
    // The step that '.' repeats: that of the latest frame that was not suspended, and empty until
    // there is one.
    std::optional<float> lastDt_;
};

}  // namespace

// Gives the first option of that name, or null if there is none. The pointer leads into `options`
// and is good until that list changes.
const std::string* Header::option(std::string_view name) const {
    for (const auto& [k, v] : options)
        if (k == name) return &v;
    return nullptr;
}

ParseResult Parse(std::string_view text) {
    ParseResult r;
    Reader reader(r);
    // The returned bool can be dropped, since Fail has already put the line and the reason into r.
    reader.Read(text);
    return r;
}

// Builds the first two lines of a recording. The ordered JSON type keeps keys in the order they
// are set here, so equal headers give equal bytes.
std::string FormatHeader(const Header& h) {
    nlohmann::ordered_json j;
    j["game"] = h.game;
    j["seed"] = h.seed ? nlohmann::ordered_json(*h.seed) : nlohmann::ordered_json(nullptr);
    j["clock"] = h.clock;
    j["started"] = h.started;
    j["language"] = h.language;
    std::string screen;
    AppendScreen(screen, h.screen);
    j["screen"] = screen;
    j["offline"] = h.offline;
    nlohmann::ordered_json options = nlohmann::ordered_json::object();
    // If two options share a name, the later value replaces the earlier one.
    for (const auto& [k, v] : h.options) options[k] = v;
    j["options"] = options;
    j["renderer"] = h.renderer;
    j["drawn"] = h.drawn;
    j["cpu"] = h.cpu;
    j["driver"] = h.driver;
    nlohmann::ordered_json files = nlohmann::ordered_json::object();
    // JSON strings have to be valid UTF-8 while a file may hold any bytes, so the contents go in
    // as hex.
    for (const DataFile& f : h.files) files[f.path] = Hex(f.bytes);
    j["files"] = files;
    std::string out(kMagic);
    out += ' ';
    AppendInt(out, kFormatVersion);
    out += "\nh ";
    // An indent of -1 puts the JSON on one line, which ReadHeader needs, and line breaks inside
    // strings come out escaped. Text that is not valid UTF-8 gets a replacement character; the
    // default would throw.
    out += j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    out += '\n';
    return out;
}

// previousDt has to be the step the Reader will hold at this point, that of the latest frame not
// suspended; otherwise '.' would be read back as another step. With 0.5 before, a frame of 0.5 is
// written "." and one of 0.25 is written "0.25".
std::string FormatFrame(float dt, bool suspended, std::optional<float> previousDt,
                        const std::vector<Event>& events) {
    std::string out;
    if (suspended)
        out += '-';
    else if (previousDt && *previousDt == dt)
        out += '.';
    else
        AppendNumber(out, dt);
    for (const Event& e : events) {
        out += ' ';
        AppendEvent(out, e);
    }
    out += '\n';
    return out;
}

std::string FormatLine(const Line& l) {
    std::string out;
    // Starts a line with its kind and frame, such as "q 12". The frame has to equal the number of
    // frame lines written before it, or ReadItem refuses the line.
    auto head = [&](char kind) {
        out += kind;
        out += ' ';
        AppendInt(out, l.frame);
    };
    switch (l.kind) {
        case Line::Kind::LoopQuit:
            head('q');
            break;
        case Line::Kind::Answer:
            head('a');
            out += ' ';
            AppendInt(out, l.order);
            out += ' ';
            // The reader refuses an answer without a name, so an empty one is written as "?".
            out += Escape(l.what.empty() ? "?" : l.what);
            break;
        case Line::Kind::Log:
            head('l');
            out += ' ';
            out += l.level;
            out += ' ';
            out += Escape(l.value);
            break;
        case Line::Kind::Outside:
            head('o');
            // `what` is written as it is and read back as one word, so it must not contain a
            // space.
            out += ' ' + l.what + ' ' + Escape(l.value);
            break;
        case Line::Kind::Check:
            head('c');
            out += ' ' + l.what;
            // The label's name is one word: a space in it is written escaped.
            if (l.what == "text") {
                // Escape comes first: the other way round it would double the backslash of each
                // "\x20". The loop ends because the replacement itself has no space.
                std::string name = Escape(l.name);
                for (size_t at; (at = name.find(' ')) != std::string::npos;) name.replace(at, 1, "\\x20");
                out += ' ' + name;
            }
            out += ' ' + Escape(l.value);
            break;
    }
    out += '\n';
    return out;
}

std::string FormatEnd(const End& e) {
    std::string out = "e ";
    AppendInt(out, e.frames);
    out += " record=" + e.record + " pixels=" + e.pixels + "\n";
    return out;
}

// Makes any text fit on one line of a recording. The backslash is doubled so that Unescape can
// tell a written one from the start of an escape, and bytes from 0x80 up pass unchanged, which
// leaves UTF-8 text readable.
std::string Escape(std::string_view text) {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as a control
        // character below.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c < 0x20 || c == 0x7f)
            out += {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
        else
            out += ch;
    }
    // A text that begins or ends with a space keeps it visibly (a reader may trim lines).
    if (!out.empty() && out.back() == ' ') out.replace(out.size() - 1, 1, "\\x20");
    return out;
}

// Undoes Escape and is strict about it: a lone backslash at the end or an unknown letter after one
// fails. `out` then holds the part decoded so far, so callers must not use it.
bool Unescape(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= text.size()) return false;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'x': {
                std::string byte;
                // i stands on the 'x', so both digits have to lie at i + 1 and i + 2. The loop's
                // own step then moves past the second digit.
                if (i + 2 >= text.size()) return false;
                if (!FromHex(text.substr(i + 1, 2), byte) || byte.size() != 1) return false;
                out += byte;
                i += 2;
                break;
            }
            default:
                return false;
        }
    }
    return true;
}

// Writes lower-case digits, the only ones FromHex reads back.
std::string Hex(std::string_view bytes) {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

// This is the 64-bit FNV-1a hash: each byte is mixed in by xor, then the product wraps at 64 bits.
// Changing it would make the hashes in existing recordings differ from newly computed ones.
std::string Hash(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    static const char* kHex = "0123456789abcdef";
    std::string out(16, '0');
    // Fills from the right, four bits at a time, and keeps leading zeros, so the result has the 16
    // digits IsHash asks for.
    for (int i = 15; i >= 0; --i, h >>= 4) out[static_cast<size_t>(i)] = kHex[h & 15];
    return out;
}

// Gives null for None and for values outside the table, so callers have to test the result before
// using it as text.
const char* KeyName(KeyCode key) {
    const auto i = static_cast<size_t>(key);
    if (key == KeyCode::None || i >= kKeyNames.size()) return nullptr;
    return kKeyNames[i];
}

bool KeyByName(std::string_view name, KeyCode& key) {
    // The place in the table is the KeyCode value. The match is exact, including case, and `key`
    // is left alone when nothing matches.
    for (size_t i = 1; i < kKeyNames.size(); ++i)
        if (name == kKeyNames[i]) {
            key = static_cast<KeyCode>(i);
            return true;
        }
    return false;
}

// Settled by the compiler's macros when the program is built, not asked of the machine it runs on.
const char* ThisCpu() {
#if defined(__x86_64__)
    return "x86_64";
#elif defined(__aarch64__)
    return "aarch64";
#else
    return "other";
#endif
}

std::string LanguageName(engine::SystemLanguage language) {
    if (language == engine::SystemLanguage::English) return "en";
    if (language == engine::SystemLanguage::Korean) return "ko";
    // The other languages are written as their enum value, so renumbering the enum would change
    // what existing recordings mean.
    return std::to_string(static_cast<int>(language));
}

// Takes the two short names or a number from 0 up to Unknown, so English can also be given by its
// number. If the enum's last value moves, the number in ReadHeader's message has to move with it.
bool LanguageByName(std::string_view name, engine::SystemLanguage& language) {
    int code = 0;
    if (name == "en")
        code = static_cast<int>(engine::SystemLanguage::English);
    else if (name == "ko")
        code = static_cast<int>(engine::SystemLanguage::Korean);
    else if (!ParseInt(name, code) || code < 0 || code > static_cast<int>(engine::SystemLanguage::Unknown))
        return false;
    language = static_cast<engine::SystemLanguage>(code);
    return true;
}

const char* ShareOutcomeName(engine::ShareOutcome outcome) {
    switch (outcome) {
        case engine::ShareOutcome::ChooserOpened:
            return "chooser";
        case engine::ShareOutcome::CopiedToClipboard:
            return "clipboard";
        case engine::ShareOutcome::Unavailable:
            return "unavailable";
    }
    // Reached by a value outside the enum. Leaving out a default case lets the compiler warn when
    // an outcome is added but not named.
    return "unavailable";
}

bool ShareOutcomeByName(std::string_view name, engine::ShareOutcome& outcome) {
    // Compares against ShareOutcomeName, so the words are spelled in one place; a new outcome
    // still has to be added to this list to be readable.
    for (const auto o : {engine::ShareOutcome::ChooserOpened, engine::ShareOutcome::CopiedToClipboard,
                         engine::ShareOutcome::Unavailable})
        if (name == ShareOutcomeName(o)) {
            outcome = o;
            return true;
        }
    return false;
}

}  // namespace session
