#include "AppOptions.h"

#include <charconv>
#include <cmath>

#include "engine/platform/Ticks.h"

#include "game/services/desktop/CloudStore.h"
#include "game/services/desktop/DesktopAdsSdk.h"
#include "game/services/desktop/DesktopStoreSdk.h"

namespace {
// The largest window side, and so the largest safe-area strip, in pixels.
constexpr int kMaxSide = 8192;
// A float like the option it bounds, so 0.001 typed on the command line parses to this same value
// and the limit itself is accepted.
constexpr float kMinFixedDt = 0.001f;

// Succeeds only when from_chars consumes the whole string: "12px", an empty string, a leading
// space or plus sign and an overflowing number all fail. A minus sign is refused for unsigned
// types. After a false return `out` may still have changed: "12px" stores 12 before the end test
// fails.
template <class T>
bool Number(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at the first separator: "1080x2340" is cut at index 4 into "1080" and "2340". A second
// separator stays in the right half, so "1x2x3" fails on "2x3". A missing half becomes an empty
// string, which Number refuses. `a` can be written even when `b` fails.
bool Pair(const std::string& s, char sep, int& a, int& b) {
    const size_t at = s.find(sep);
    return at != std::string::npos && Number(s.substr(0, at), a) && Number(s.substr(at + 1), b);
}
}  // namespace

// The defaults and limits in this text are written out by hand, so they must change together with
// the initialisers in AppOptions and the tests in Parse.
std::string AppOptions::Usage() {
    return "Usage: skorbit [options]\n"
           "  --headless            no window and no sound (tests, bots)\n"
           "  --frames N            quit after N frames\n"
           "  --fixed-dt S          advance every frame by S seconds, 0.001 to 1 (deterministic runs)\n"
           "  --seed N              seed of the game's random numbers\n"
           "  --screenshot FILE     save the last frame as a PNG (with --headless too)\n"
           "  --data-dir DIR        folder for the save file, preferences and log (it must take\n"
           "                        writes: status 2 otherwise)\n"
           "  --assets DIR          the game's assets folder (found by itself when installed)\n"
           "  --size WxH            window size, e.g. 1080x2340 for a tall phone (default 540x960)\n"
           "  --fullscreen          fill the screen\n"
           "  --safe-area TOP,BOTTOM  pixels kept clear at the top and bottom, as a notch would\n"
           "                        (each 0 to 8192, leaving some of the height)\n"
           "  --lang ko|en          the device language the first start sees\n"
           "  --scene NAME          start in this scene\n"
           "  --showcase            start in the engine's showcase scene (same as --scene Showcase)\n"
           "  --autoplay            a bot plays the game; at the end it prints one line:\n"
           "                        autoplay: runs= deaths= best= score= tokens= gold= frames= objects= "
           "pooled=\n"
           "  --stats               at the end print one line of frame times in ms (tick, draw and\n"
           "                        present): frames: n= median= p90= p99= max=\n"
           "  --offline             the device reports no network connection\n"
           "  --ads MODE            the ad stand-in: fill (ads load in 0.3-1.5 s, the default), slow\n"
           "                        (loads take 6 s), none (the ad SDK never starts), fail (every\n"
           "                        load fails and is retried every 3 s)\n"
           "  --store MODE          the store stand-in, what Buy on its sheet comes to: ok (bought, the\n"
           "                        default), cancel, fail (declined), pending (paid a few seconds later,\n"
           "                        or at the next start), none (there is no store)\n"
           "  --account ID|none     sign in to the games services as ID (default: local; letters,\n"
           "                        digits, '-', '_', '.'); none: every sign-in is cancelled\n"
           "  --clock TIME|now      the UTC time a headless run's clock starts at, e.g.\n"
           "                        2027-01-01T12:00:00Z (default 2024-01-01T00:00:00Z); now: the system\n"
           "                        clock. The clock then moves with the frames' time\n"
           "  --script FILE         play a screen script (tap, drag, key, wait, list, text, shot, record,\n"
           "                        expect, hash, until), then quit; exit status 0 when every line ran,\n"
           "                        1 otherwise\n"
           "  --record FILE         record the session into FILE (every session is also kept in the data\n"
           "                        folder's sessions/ otherwise)\n"
           "  --check-every N       frames between the recording's checks of the record (default 600; 0: "
           "none)\n"
           "  --replay FILE         play a recorded session back, headless or in a window; prints\n"
           "                        replay: frames= record= pixels=; exit status 1 at the first difference,\n"
           "                        2 for a recording it cannot read\n"
           "  --force               replay a recording made by another version of the game\n"
           "  --help                this text\n";
}

// The length is tested first, which makes every fixed index used below, up to text[19], valid.
std::optional<std::int64_t> AppOptions::ParseUtcTime(const std::string& text) {
    // Exactly YYYY-MM-DDTHH:MM:SSZ.
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    // The digit test is needed because Number takes a sign for an int: an hour of "-1" fills its
    // two characters, would parse as minus one and would get past the hour > 23 test.
    auto field = [&](size_t at, size_t len, int& out) {
        for (size_t i = at; i < at + len; ++i)
            if (text[i] < '0' || text[i] > '9') return false;
        return Number(text.substr(at, len), out);
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!field(0, 4, year) || !field(5, 2, month) || !field(8, 2, day) || !field(11, 2, hour) ||
        !field(14, 2, minute) || !field(17, 2, second))
        return std::nullopt;
    // The month must be proved to be 1 to 12 before it indexes kDays below. Four digits already
    // cap the year at 9999, so only year 0 needs refusing; a leap second, :60, is refused too.
    if (year < 1 || month < 1 || month > 12 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2024 is a leap year (divisible by 4, not by 100), 2100 is not, and 2000 is through the 400
    // rule, so 2100-02-29 is turned down by the day test.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day < 1 || day > kDays[month - 1] + (month == 2 && leap ? 1 : 0)) return std::nullopt;
    return engine::Ticks::FromDate(year, month, day, hour, minute, second);
}

// `args` must not hold the program name, since the first element is already read as an option. The
// refusals of the form `return error = "...", false` use the comma operator: the message is stored
// first, then false is returned.
bool AppOptions::Parse(const std::vector<std::string>& args, AppOptions& o, std::string& error) {
    bool clockSet = false;  // a time other than now was asked for
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves `i` onto it, so the loop's own step goes past it: with
        // "--frames 60" at 0 and 1, the next option read is at 2. The value is taken as it stands,
        // even if it starts with dashes: "--scene --stats" names a scene "--stats".
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--force") {
            o.force = true;
        } else if (a == "--showcase") {
            o.scene = "Showcase";
        } else if (a == "--help" || a == "-h") {
            // Only a flag: parsing goes on, so a bad option after --help still makes the parse
            // fail.
            o.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            // Negatives are refused, so the -1 that means no limit comes only from the default. 0
            // is a real limit: the frame loop stops before its first frame.
            if (!Number(v, o.frames) || o.frames < 0)
                return error = "--frames takes a whole number >= 0", false;
        } else if (a == "--fixed-dt") {
            // from_chars also reads "nan" and "inf". NaN compares false with both bounds, so
            // without the isfinite test it would pass as a step length.
            if (!value(v)) return false;
            // At least a millisecond: a frame of almost no time never ends a script's wait.
            if (!Number(v, o.fixedDt) || !std::isfinite(o.fixedDt) || o.fixedDt < kMinFixedDt ||
                o.fixedDt > 1)
                return error = "--fixed-dt takes seconds between 0.001 and 1", false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // Read into a plain integer because the field is an optional: left empty it means no
            // seed was asked for, which differs from a seed of 0. The range is 0 to 4294967295.
            uint32_t s = 0;
            if (!Number(v, s)) return error = "--seed takes a whole number", false;
            o.seed = s;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--record") {
            if (!value(o.record)) return false;
        } else if (a == "--replay") {
            if (!value(o.replay)) return false;
        } else if (a == "--check-every") {
            if (!value(v)) return false;
            if (!Number(v, o.checkEvery) || o.checkEvery < 0)
                return error = "--check-every takes a whole number of frames >= 0", false;
        } else if (a == "--assets") {
            if (!value(o.assets)) return false;
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
        } else if (a == "--size") {
            if (!value(v)) return false;
            if (!Pair(v, 'x', o.width, o.height) || o.width < 64 || o.height < 64 || o.width > kMaxSide ||
                o.height > kMaxSide)
                return error = "--size takes WxH, each between 64 and 8192", false;
        } else if (a == "--safe-area") {
            if (!value(v)) return false;
            // Each strip is judged alone here, because a later --size can still change the height.
            // With the default height of 960, "480,480" passes this test and is refused after the
            // loop, as 480 + 480 leaves nothing.
            if (!Pair(v, ',', o.safeTop, o.safeBottom) || o.safeTop < 0 || o.safeBottom < 0 ||
                o.safeTop > kMaxSide || o.safeBottom > kMaxSide)
                return error = "--safe-area takes TOP,BOTTOM in pixels, each between 0 and 8192", false;
        } else if (a == "--ads") {
            if (!value(o.ads)) return false;
            // The parsed mode serves only as a yes or no; the text itself is kept in the options.
            if (!DesktopAdsSdk::ParseMode(o.ads))
                return error = "--ads takes fill, slow, none or fail", false;
        } else if (a == "--store") {
            if (!value(o.store)) return false;
            if (!DesktopStoreSdk::ParseMode(o.store))
                return error = "--store takes ok, cancel, fail, pending or none", false;
        } else if (a == "--account") {
            if (!value(o.account)) return false;
            if (o.account != "none" && !CloudStore::ValidName(o.account))
                return error =
                           "--account takes none or an id of 1 to 64 letters, digits, '-', '_' or '.' "
                           "(not starting with '.')",
                       false;
        } else if (a == "--clock") {
            if (!value(v)) return false;
            // The system time is wrapped so that both arms have the same type. It always holds a
            // value, so the refusal below can only come from ParseUtcTime.
            const std::optional<std::int64_t> start =
                v == "now" ? std::optional<std::int64_t>(engine::Ticks::SystemNow()) : ParseUtcTime(v);
            if (!start) return error = "--clock takes now or a UTC time such as 2027-01-01T12:00:00Z", false;
            o.clockStart = *start;
            // Follows the last --clock given: "now" after a fixed time clears it again, and is
            // then accepted without --headless.
            clockSet = v != "now";
        } else if (a == "--lang") {
            if (!value(v)) return false;
            if (v == "ko")
                o.language = engine::SystemLanguage::Korean;
            else if (v == "en")
                o.language = engine::SystemLanguage::English;
            else
                return error = "--lang takes ko or en", false;
        } else {
            // Comparisons are exact and there are no positional arguments, so a bare word or the
            // form --frames=60 ends here.
            error = "unknown option " + a;
            return false;
        }
    }
    // The tests from here on compare options with each other, so they wait until all are read and
    // the order on the command line does not matter.
    if (o.autoplay && !o.script.empty()) return error = "--script and --autoplay both want the finger", false;
    if (clockSet && !o.headless)
        return error = "--clock sets the clock of a --headless run; a window keeps the system clock", false;
    // Both bounds are at most 8192, so the sum cannot overflow.
    if (o.safeTop + o.safeBottom >= o.height)
        return error = "--safe-area leaves none of the window's height", false;
    // --headless and --force stay allowed, since a recording can play with or without a window.
    if (!o.replay.empty() && (o.autoplay || !o.script.empty() || !o.record.empty()))
        return error = "--replay plays a recording: it takes no --autoplay, --script or --record", false;
    // True means the command line is well formed, not that its files exist. The caller still has
    // to look at `help`.
    return true;
}
