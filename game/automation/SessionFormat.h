#pragma once
// A recorded session (`skorbit --record FILE`, `--replay FILE`): plain text, one item a line, written as
// the session goes, so a crash keeps every frame before it. The first line names the format and its
// version, the second ("h") is the header as one JSON object, then come the frames in order and, among
// them, the lines of what happened in a frame, each with that frame's number:
//
//   skorbit-session 1
//   h {"game":"0.1.0","seed":7,"clock":638396640000000000,...,"files":{"dat.bin":"0200..."}}
//   0.016666668                     a frame and its step in seconds, nothing delivered
//   .                               a frame with the step of the one before
//   . td9:270,480 kd:Escape         ... with input: touch down/move/up/cancel (finger:x,y), mouse
//                                   down/up (button:x,y) and move, key down/up, wheel (wh:x,y,notches),
//                                   pause, resume, quit, hide / show (the app goes out of sight or comes
//                                   back: the following frames are suspended), @TICKS (the UTC clock from
//                                   this frame on), screen:W,H,DPI,X,Y,W,H (size, density, safe area)
//   - show                          a frame while the app was out of sight (no step)
//   a 40 3 DesktopAdsSdk::Load      frame 40: the stand-ins' answer number 3 came, posted by that code
//   l 40 i Set Language : English   frame 40: the game logged this (level i, w or e)
//   o 41 share clipboard            frame 41: the game called the device (share and its outcome, url,
//                                   vibrate)
//   c 41 record {...}               a check after frame 41: the record as the save tool's JSON, a label's
//   c 41 text Gold 200              text, a hash of the frame's pixels
//   c 41 pixels 0123456789abcdef
//   q 600                           the frame limit: the app asked the game to quit after frame 600
//   e 612 record=... pixels=...     the end: frames in all, hashes of the final dat.bin and last frame
//
// Texts are escaped (\\, \n, \r, \t, \xHH). Positions are pixels, origin bottom left. Parse refuses
// anything it cannot read (an unknown line or event, a number out of range, a line out of order, an
// oversized line or file) with the line and the reason; a recording cut short (a crash, a kill, the size
// limit) reads as far as its last whole line, with `end` left empty.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/InputEvent.h"
#include "engine/core/Math.h"
#include "engine/platform/Platform.h"

namespace session {

inline constexpr int kFormatVersion = 1;
inline constexpr std::string_view kMagic = "skorbit-session";
inline constexpr std::size_t kMaxFileBytes = 256u << 20;
inline constexpr std::size_t kMaxHeaderBytes = 32u << 20;
inline constexpr std::size_t kMaxLineBytes = 4u << 20;
// A day of frames at 60 a second.
inline constexpr std::uint64_t kMaxFrames = 24ull * 3600 * 60;
inline constexpr int kMaxFinger = 63;

// A file of the data folder as it was when the session started, by its path inside the folder.
struct DataFile {
    std::string path;
    std::string bytes;
};

struct Screen {
    int width = 540, height = 960;
    float dpi = 160;
    engine::Rect safeArea{0, 0, 540, 960};
    bool operator==(const Screen&) const = default;
};

struct Header {
    std::string game;                   // the game's version
    std::optional<std::uint32_t> seed;  // of the game's random numbers, when one was given
    std::int64_t clock = 0;             // UTC ticks at the start
    std::string language = "en";        // the device's language: "en", "ko" or its number
    engine::SystemLanguage deviceLanguage = engine::SystemLanguage::English;  // the same, read
    Screen screen;
    bool offline = false;
    // Options that change play, by their command-line names without the dashes ("ads", "account",
    // "scene", ...): kept as text, so a newer game's options still read.
    std::vector<std::pair<std::string, std::string>> options;
    // Who drew the pixel checks: "software" (the same pixels everywhere), "accelerated", or "none".
    std::string renderer = "none";
    // Which frames were drawn: "every" one (a window), or only those a check reads ("checked", a
    // headless recording, whose replay must draw the very same).
    std::string drawn = "every";
    // The CPU the recording ran on ("x86_64", "aarch64"): the software renderer's arithmetic is the same
    // on every build of one CPU, not across CPUs, so pixel checks hold on the same CPU only.
    std::string cpu;
    std::string driver;   // who played: "person", "autoplay" or "script FILE" (for people)
    std::string started;  // the start as an ISO time (for people)
    std::vector<DataFile> files;

    const std::string* option(std::string_view name) const;
};

// Something the platform delivered in a frame.
struct Event {
    enum class Kind : std::uint8_t { Input, Notice, Scroll, Hide, Show, Clock, ScreenChange };
    Kind kind = Kind::Input;
    engine::InputEvent input{};
    engine::PlatformNotices::Kind notice = engine::PlatformNotices::Kind::Pause;
    float notches = 0;       // Scroll (at input.position)
    std::int64_t ticks = 0;  // Clock
    Screen screen{};         // ScreenChange
};

// Frames in a row: `count` of them with this step, the first delivering events [firstEvent,
// firstEvent + eventCount) and the others nothing.
struct FrameRun {
    float dt = 0;
    bool suspended = false;
    std::uint32_t count = 1;
    std::uint32_t firstEvent = 0, eventCount = 0;
};

// What happened in a frame, after the frame's line.
struct Line {
    enum class Kind : std::uint8_t { Answer, Log, Outside, Check, LoopQuit };
    Kind kind = Kind::Log;
    std::uint64_t frame = 0;
    std::uint64_t order = 0;  // Answer: the answer's number
    char level = 'i';         // Log: i, w or e
    std::string what;         // Answer: the code that posted it; Outside: share, url or vibrate;
                              // Check: record, text or pixels
    std::string name;         // Check text: the label's name
    std::string value;        // Log: the text; Outside: the outcome, address or milliseconds;
                              // Check: the JSON, the label's text or the hash
};

struct End {
    std::uint64_t frames = 0;
    std::string record;  // hash of the final dat.bin, or "none"
    std::string pixels;  // hash of the last frame, or "-" when it was not drawn
};

struct Session {
    Header header;
    std::vector<Event> events;
    std::vector<FrameRun> runs;
    std::vector<Line> lines;  // in file order, so by frame
    std::uint64_t frames = 0;
    std::optional<End> end;  // none: the recording was cut short
};

struct ParseResult {
    Session session;
    int errorLine = 0;  // 1-based; 0 when read
    std::string error;
    bool ok() const { return error.empty(); }
};

ParseResult Parse(std::string_view text);

// The writer's pieces, each a whole line with its '\n'.
std::string FormatHeader(const Header& header);
// A frame's line; `previousDt` is the step of the frame before (none for the first), so the same step
// is written as '.'.
std::string FormatFrame(float dt, bool suspended, std::optional<float> previousDt,
                        const std::vector<Event>& events);
std::string FormatLine(const Line& line);
std::string FormatEnd(const End& end);

// A path inside a data folder that a recording may name: up to four parts of letters, digits, '-', '_'
// and '.', none of them "." or "..", so a recording can never name a file outside the folder.
bool SafeDataPath(std::string_view path);

std::string Escape(std::string_view text);
// False on a broken escape.
bool Unescape(std::string_view text, std::string& out);
std::string Hex(std::string_view bytes);
// 64-bit FNV-1a as 16 hex digits.
std::string Hash(std::string_view bytes);

// Key names as the format writes them ("Escape", "A", "F1"); None and unknown names give false.
const char* KeyName(engine::KeyCode key);
bool KeyByName(std::string_view name, engine::KeyCode& key);

// The CPU this game runs on, as a header names it.
const char* ThisCpu();

std::string LanguageName(engine::SystemLanguage language);
bool LanguageByName(std::string_view name, engine::SystemLanguage& language);

const char* ShareOutcomeName(engine::ShareOutcome outcome);
bool ShareOutcomeByName(std::string_view name, engine::ShareOutcome& outcome);

}  // namespace session
