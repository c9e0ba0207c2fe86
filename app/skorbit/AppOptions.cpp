#include "AppOptions.h"

#include <charconv>
#include <cmath>

#include "game/services/desktop/CloudStore.h"
#include "game/services/desktop/DesktopAdsSdk.h"

namespace {
template <class T>
bool Number(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool Pair(const std::string& s, char sep, int& a, int& b) {
    const size_t at = s.find(sep);
    return at != std::string::npos && Number(s.substr(0, at), a) && Number(s.substr(at + 1), b);
}
}  // namespace

std::string AppOptions::Usage() {
    return "Usage: skorbit [options]\n"
           "  --headless            no window and no sound (tests, bots)\n"
           "  --frames N            quit after N frames\n"
           "  --fixed-dt S          advance every frame by S seconds (deterministic runs)\n"
           "  --seed N              seed of the game's random numbers\n"
           "  --screenshot FILE     save the last frame as a PNG (with --headless too)\n"
           "  --data-dir DIR        folder for the save file, preferences and log\n"
           "  --assets DIR          the game's assets folder (found by itself when installed)\n"
           "  --size WxH            window size, e.g. 1080x2340 for a tall phone (default 540x960)\n"
           "  --fullscreen          fill the screen\n"
           "  --safe-area TOP,BOTTOM  pixels kept clear at the top and bottom, as a notch would\n"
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
           "  --account ID|none     sign in to the games services as ID (default: local; letters,\n"
           "                        digits, '-', '_', '.'); none: every sign-in is cancelled\n"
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

bool AppOptions::Parse(const std::vector<std::string>& args, AppOptions& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
            o.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            if (!Number(v, o.frames) || o.frames < 0)
                return error = "--frames takes a whole number >= 0", false;
        } else if (a == "--fixed-dt") {
            if (!value(v)) return false;
            if (!Number(v, o.fixedDt) || !std::isfinite(o.fixedDt) || o.fixedDt <= 0 || o.fixedDt > 1)
                return error = "--fixed-dt takes seconds between 0 and 1", false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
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
            if (!Pair(v, 'x', o.width, o.height) || o.width < 64 || o.height < 64 || o.width > 8192 ||
                o.height > 8192)
                return error = "--size takes WxH, each between 64 and 8192", false;
        } else if (a == "--safe-area") {
            if (!value(v)) return false;
            if (!Pair(v, ',', o.safeTop, o.safeBottom) || o.safeTop < 0 || o.safeBottom < 0)
                return error = "--safe-area takes TOP,BOTTOM in pixels", false;
        } else if (a == "--ads") {
            if (!value(o.ads)) return false;
            if (!DesktopAdsSdk::ParseMode(o.ads))
                return error = "--ads takes fill, slow, none or fail", false;
        } else if (a == "--account") {
            if (!value(o.account)) return false;
            if (o.account != "none" && !CloudStore::ValidName(o.account))
                return error =
                           "--account takes none or an id of 1 to 64 letters, digits, '-', '_' or '.' "
                           "(not starting with '.')",
                       false;
        } else if (a == "--lang") {
            if (!value(v)) return false;
            if (v == "ko")
                o.language = engine::SystemLanguage::Korean;
            else if (v == "en")
                o.language = engine::SystemLanguage::English;
            else
                return error = "--lang takes ko or en", false;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    if (o.autoplay && !o.script.empty()) return error = "--script and --autoplay both want the finger", false;
    if (!o.replay.empty() && (o.autoplay || !o.script.empty() || !o.record.empty()))
        return error = "--replay plays a recording: it takes no --autoplay, --script or --record", false;
    return true;
}
