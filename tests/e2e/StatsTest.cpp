// --stats through the real executable: one line of frame times on stdout, before the autoplay line;
// and the log tells when each scene first showed (the boot's measure).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "Executable.h"

namespace fs = std::filesystem;

namespace {

class Stats : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ExecutableBuilt()) GTEST_SKIP() << "the skorbit executable is not built";
        // The name holds only the process id, so tests in one process use the same folder in turn,
        // each removing it at its end.
        dir = fs::temp_directory_path() / ("skorbit_stats_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string Run(const std::string& args) {
        return RunExecutable(args + " --fixed-dt 0.016666667 --seed 5 --data-dir " + dir.string());
    }
    std::string Log() const {
        // If the log does not exist the text stays empty, and the checks on it fail rather than
        // the reading.
        std::ifstream in(dir / "skorbit.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir;
};

// Group 1 is the number of frames; the four times must each have two decimals.
const std::regex kLine(R"(frames: n=(\d+) median=\d+\.\d\d p90=\d+\.\d\d p99=\d+\.\d\d max=\d+\.\d\d)");

TEST_F(Stats, OneLineOfFrameTimes) {
    const std::string out = Run("--headless --frames 40 --stats");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, kLine)) << out;
    EXPECT_EQ(m[1], "40") << "every frame of the run counts";
    // The first and last match are at the same place only if there is one. Both would also be npos
    // with no match, which the assertion above rules out.
    EXPECT_EQ(out.find("frames:"), out.rfind("frames:")) << "exactly one line";
    EXPECT_EQ(Run("--headless --frames 40").find("frames:"), std::string::npos) << "only when asked";
}

TEST_F(Stats, TheAutoplayLineStaysLast) {
    const std::string out = Run("--headless --autoplay --frames 30 --stats");
    EXPECT_TRUE(std::regex_search(out, kLine)) << out;
    // Searching backwards from position 0 can only match at the start, so this checks how the last
    // line begins.
    EXPECT_EQ(LastLine(out).rfind("autoplay:", 0), 0u) << out;
}

TEST_F(Stats, TheLogTellsWhenEachSceneFirstShowed) {
    // 120 frames of 1/60 second are about 2 seconds of game time.
    Run("--headless --frames 120 --fixed-dt 0.016666667");  // past the boot's intro
    const std::string log = Log();
    const std::regex shown(R"(\[app\] (\w+): first frame \d+ ms after start)");
    // The blank after each name closes it, so a longer name that begins with MainScene is not
    // taken for it.
    std::string scenes;
    for (std::sregex_iterator it(log.begin(), log.end(), shown), end; it != end; ++it)
        scenes += (*it)[1].str() + " ";
    EXPECT_NE(scenes.find("MainScene "), std::string::npos) << log;
    EXPECT_EQ(scenes.find("MainScene "), scenes.rfind("MainScene ")) << "once per scene shown";
}

}  // namespace
