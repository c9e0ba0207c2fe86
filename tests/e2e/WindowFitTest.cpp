// The real window on a real (virtual) X display: a size larger than the display opens scaled down to
// fit, keeping its shape, instead of hanging off the top and bottom of the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "Executable.h"

namespace fs = std::filesystem;

TEST(WindowOnADisplay, ATallerWindowThanTheDisplayOpensScaledToFit) {
    if (!ExecutableBuilt()) GTEST_SKIP() << "the game is not built";
    if (ExitStatus("command -v xvfb-run") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = fs::path(::testing::TempDir()) / ("skorbit-window-" + std::to_string(getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* size;
        int w, h;
    } cases[] = {
        {"1080x2340", 498, 1080},  // a tall phone on a landscape 1920 x 1080 display
        {"540x960", 540, 960},     // fits: as asked
    };
    for (const auto& c : cases) {
        const CommandOutcome o = RunCommand(
            // The X and D-Bus client libraries keep allocations to the end, which the sanitizer build
            // would report as leaks of ours. A bus address that refuses at once: with none, SDL's D-Bus
            // client forks dbus-launch, and a fork while the loading workers allocate can leave the
            // child stuck on the sanitizer allocator's lock, the game waiting on it for ever.
            "env -u SDL_VIDEODRIVER SDL_RENDER_DRIVER=software ASAN_OPTIONS=detect_leaks=0 "
            "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/skorbit-no-bus xvfb-run -a -s "
            "'-screen 0 1920x1080x24' " +
            ExecutableCommand() + " --size " + c.size + " --frames 3 --data-dir " + (dir / "data").string() +
            " --screenshot " + (dir / "shot.png").string());
        ASSERT_EQ(o.status, 0) << o.output;
        std::smatch m;
        const std::string& out = o.output;
        ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(screenshot \S+ \((\d+)x(\d+)\))"))) << out;
        EXPECT_EQ(std::stoi(m[1]), c.w) << c.size << "\n" << out;
        EXPECT_EQ(std::stoi(m[2]), c.h) << c.size << "\n" << out;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
