#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/SystemLanguage.h"

// The command line of the game.
struct AppOptions {
    bool headless = false;
    int frames = -1;    // quit after this many frames; -1: run until closed
    float fixedDt = 0;  // seconds per frame; 0: real time
    std::optional<uint32_t> seed;
    std::string screenshot;  // PNG of the last frame
    std::string dataDir;
    std::string assets;  // empty: searched (AssetSearch)
    int width = 540, height = 960;
    bool fullscreen = false;
    int safeTop = 0, safeBottom = 0;
    std::optional<engine::SystemLanguage> language;
    std::string scene;      // empty: the first scene (the game)
    bool autoplay = false;  // a bot plays; at the end it prints its summary line
    std::string script;     // a screen script plays (see ScriptParser); the exit status says whether it ran
    bool stats = false;     // at the end print the frame times: frames: n= median= p90= p99= max=
    bool offline = false;   // the device reports no network
    std::string ads = "fill";       // the ad stand-in: fill, slow, none or fail
    std::string store = "ok";       // the store stand-in: ok, cancel, fail, pending or none
    std::string account = "local";  // the games-services account that signs in; "none": nobody
    std::string record;    // write the session's recording here (else into the data folder's kept ones)
    std::string replay;    // play this recording back instead of a session
    bool force = false;    // replay a recording of another game version
    int checkEvery = 600;  // frames between the recording's record checks; 0: none
    // The UTC time (ticks) at which a headless run's clock starts; from there it moves with the frames'
    // time. --clock sets it: an ISO-8601 UTC time, or "now" (the system clock as the game starts). A
    // window always keeps the system clock.
    std::int64_t clockStart = kDefaultClockStart;
    static constexpr std::int64_t kDefaultClockStart = 638'396'640'000'000'000;  // 2024-01-01T00:00:00Z
    bool help = false;

    // Fills `out` from argv; false with a one-line reason in `error` for a bad command line.
    static bool Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error);
    static std::string Usage();
    // Ticks of "YYYY-MM-DDTHH:MM:SSZ" (a UTC time; years 1 to 9999), or nothing when it is not one.
    static std::optional<std::int64_t> ParseUtcTime(const std::string& text);
};
