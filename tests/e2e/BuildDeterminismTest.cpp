// The seeded autoplay line is the same from every build of the game: the sanitizer build (GCC, Debug),
// the release build (GCC, optimised), the clang build of the "fuzz" preset and, where it is built, the
// aarch64 cross build under qemu-user (the phones' CPU). A difference means the game's outcome depends
// on the compiler, the optimiser or the CPU (uninitialised state, undefined arithmetic, unordered
// iteration, float evaluation order, fused multiply-adds, the sign of plain char).
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Executable.h"

namespace fs = std::filesystem;

namespace {

struct Build {
    const char* name;
    fs::path exe;
    std::string runner = {};  // the emulator's script for a cross build
};

TEST(BuildDeterminism, EveryBuildPlaysTheSameSeededGame) {
    // A cross build is the one compared: from the native run, and by scripts/arm64.sh.
    if (std::string(SKORBIT_EMULATOR).size() > 0) GTEST_SKIP() << "compared from the native builds";
    const fs::path builds = fs::path(SKORBIT_BINARY_DIR).parent_path();
    std::vector<Build> all = {{"sanitizer", fs::path(SKORBIT_BINARY_DIR) / "skorbit"},
                              {"release", builds / "release" / "skorbit"},
                              {"clang", builds / "fuzz" / "skorbit"}};
    for (const Build& b : all)
        if (!fs::exists(b.exe)) GTEST_SKIP() << "the " << b.name << " build is missing: " << b.exe;
    // The cross build takes part when scripts/arm64.sh (or ./test.sh) has built it.
    const fs::path arm64 = builds / "arm64";
    if (fs::exists(arm64 / "skorbit") && fs::exists(arm64 / "run-on-target"))
        all.push_back({"arm64", arm64 / "skorbit", (arm64 / "run-on-target").string() + " "});

    const fs::path root = fs::temp_directory_path() / ("skorbit_determinism_" + std::to_string(::getpid()));
    for (const unsigned seed : {7u, 42u}) {
        // All builds at once: one core each.
        std::vector<FILE*> pipes;
        for (const Build& b : all) {
            const fs::path dir = root / (std::string(b.name) + "-" + std::to_string(seed));
            fs::create_directories(dir);
            const std::string cmd = b.runner + b.exe.string() +
                                    " --headless --autoplay --frames 4000 --fixed-dt 0.016666667 --seed " +
                                    std::to_string(seed) + " --data-dir " + dir.string() + " 2>/dev/null";
            pipes.push_back(::popen(cmd.c_str(), "r"));
        }
        std::vector<std::string> lines;
        for (FILE* pipe : pipes) {
            std::string out;
            std::array<char, 4096> buf{};
            while (pipe && std::fgets(buf.data(), buf.size(), pipe)) out += buf.data();
            if (pipe) ::pclose(pipe);
            lines.push_back(LastLine(out));
        }
        ASSERT_EQ(lines[0].rfind("autoplay:", 0), 0u) << lines[0];
        for (std::size_t i = 1; i < all.size(); ++i)
            EXPECT_EQ(lines[i], lines[0]) << "seed " << seed << ": the " << all[i].name
                                          << " build differs from the " << all[0].name << " build";
    }
    fs::remove_all(root);
}

}  // namespace
