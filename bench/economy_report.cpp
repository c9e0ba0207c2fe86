// The economy report: a new player's sessions on the real game, headless and seeded, with and without
// the free ads (see bench/economy/EconomyPolicy.h for what the player buys), printed as a table of
// figures and written as CSV for scripts/economy.sh, which plots them.
//
//   build/release/bench/economy_report --minutes 600 --seed 1 --out /tmp/economy
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/economy/EconomySession.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"

namespace {

// Returns the exit code for bad arguments, so that main can print and leave in one statement; 1 is
// kept for a failed write or check.
int Usage() {
    std::fprintf(
        stderr,
        "usage: economy_report [--minutes N] [--seed N] [--ads on|off|both] [--out DIR] [--assets DIR]"
        " [--check] [--log]\n"
        "  --minutes  play time of each session (default 60)\n"
        "  --ads      sessions with the free ads watched, without, or both (default both)\n"
        "  --out      write <DIR>/{with,without}_ads_{purchases,samples}.csv\n"
        "  --check    exit 1 when a step failed or the books do not balance\n"
        "  --log      keep the game's log on stderr\n");
    return 2;
}

// A file that cannot be opened leaves the stream in a failed state, the output is then skipped,
// and the result is false. Binary mode keeps line ends as they are in the text.
bool Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    double minutes = 60;
    unsigned seed = 1;
    std::string ads = "both", outDir, assets;
    bool check = false, log = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i on to the value, so the loop's own increment goes past it: with "--seed 7" the
        // next round starts after the 7. The bound keeps a flag at the end from reading beyond
        // argv.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--minutes") {
            minutes = std::atof(value().c_str());
        } else if (a == "--seed") {
            seed = static_cast<unsigned>(std::strtoul(value().c_str(), nullptr, 10));
        } else if (a == "--ads") {
            ads = value();
        } else if (a == "--out") {
            outDir = value();
        } else if (a == "--assets") {
            assets = value();
        } else if (a == "--check") {
            check = true;
        } else if (a == "--log") {
            log = true;
        } else {
            return Usage();
        }
    }
    // Also catches a play time that is not a number, since atof turns "abc" into 0.
    if (minutes <= 0 || (ads != "on" && ads != "off" && ads != "both")) return Usage();
    engine::Resources::SetRoot(assets.empty() ? std::string(SKORBIT_SOURCE_DIR) + "/assets" : assets);
    engine::Debug::SetStderrEnabled(log);

    std::vector<EconomyResult> results;
    // The session without ads runs first, so it leads the results. Both get the same seed and
    // length and differ only in whether ads are watched.
    for (bool watch : {false, true}) {
        if ((watch && ads == "off") || (!watch && ads == "on")) continue;
        EconomyOptions o;
        o.watchAds = watch;
        o.minutes = minutes;
        o.seed = seed;
        results.push_back(RunEconomy(o));
    }
    engine::Debug::SetStderrEnabled(true);
    std::printf("%s", FormatEconomy(results).c_str());

    bool ok = true;
    if (!outDir.empty()) {
        std::filesystem::create_directories(outDir);
        for (const EconomyResult& r : results) {
            const std::string name = r.options.watchAds ? "with_ads" : "without_ads";
            // The &= does not short-circuit, so the remaining files are still written after one
            // fails.
            ok &= Write(std::filesystem::path(outDir) / (name + "_purchases.csv"), PurchasesCsv(r));
            ok &= Write(std::filesystem::path(outDir) / (name + "_samples.csv"), SamplesCsv(r));
        }
        if (!ok) std::fprintf(stderr, "economy_report: could not write into %s\n", outDir.c_str());
    }
    // Runs after the table and the files are out, so a failed check still leaves its figures to
    // look at. An earlier write failure is kept.
    if (check)
        for (const EconomyResult& r : results) ok &= r.failures.empty() && r.Balances();
    return ok ? 0 : 1;
}
