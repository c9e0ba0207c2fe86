#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/sdl/SdlImageIO.h"
#include "tests/Emulator.h"

using namespace engine;

namespace {
const std::string kGame = skorbittest::RunPrefix() + SKORBIT_BINARY_DIR + "/skorbit";

// Gives the exit code, or -1 if the shell did not exit normally. The arguments are pasted into a
// shell line, so they split at spaces.
int RunGame(const std::string& args) {
    // Library leaks at exit are not what these tests are about; the sanitizers still check memory use.
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + kGame + " " + args + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string.
std::string Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Looks at one pixel in 49, every seventh column of every seventh row. The count stops at 200,
// which keeps the linear search short and is still well above the 50 the callers ask for.
int DistinctColours(const PixelImage& img) {
    std::vector<uint32_t> seen;
    for (int y = 0; y < img.height(); y += 7)
        for (int x = 0; x < img.width(); x += 7) {
            const uint32_t c = img.at(x, y).packed();
            if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
            if (seen.size() > 200) return 200;
        }
    return static_cast<int>(seen.size());
}
// A folder of this test's own: the tests of every checkout on the machine may run at once.
std::filesystem::path ShotsDir() {
    // The process id separates test runs and the test name separates tests within one run. There
    // is a current test only while one is running, so this cannot be called from static set-up.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::path(::testing::TempDir()) /
           ("skorbit-shots-" + std::to_string(getpid()) + "-" + test->name());
}
}  // namespace

TEST(Screenshot, ShowcaseUnderTheOffscreenDriverIsTheWindowSizeAndRepeatable) {
    const auto dir = ShotsDir();
    std::filesystem::create_directories(dir);
    const auto a = dir / "a.png", b = dir / "b.png";
    // A fixed seed and time step take chance and the clock out of the run: 40 frames of 0.02 are
    // 0.8 seconds of game time on any machine.
    const std::string args = "--frames 40 --fixed-dt 0.02 --seed 7 --data-dir " + (dir / "data").string();
    ASSERT_EQ(RunGame(args + " --screenshot " + a.string()), 0);
    ASSERT_EQ(RunGame(args + " --screenshot " + b.string()), 0);
    auto img = SdlImageIO::LoadPng(a);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width(), 540);
    EXPECT_EQ(img->height(), 960);
    EXPECT_GT(DistinctColours(*img), 50);  // a real picture, not a cleared screen
    EXPECT_EQ(Bytes(a), Bytes(b));         // the software renderer draws the same pixels every run
    // After a failure the pictures stay behind to be looked at.
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

TEST(Screenshot, SizeOptionAndHeadlessDrawing) {
    const auto dir = ShotsDir();
    std::filesystem::create_directories(dir);
    const auto tall = dir / "tall.png", headless = dir / "headless.png";
    ASSERT_EQ(RunGame("--frames 3 --fixed-dt 0.02 --size 360x780 --screenshot " + tall.string()), 0);
    auto t = SdlImageIO::LoadPng(tall);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 360);
    EXPECT_EQ(t->height(), 780);
    // Headless still has to draw when a screenshot is asked for, and without a size option the
    // width is 540.
    ASSERT_EQ(RunGame("--headless --frames 3 --fixed-dt 0.02 --screenshot " + headless.string()), 0);
    auto h = SdlImageIO::LoadPng(headless);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->width(), 540);
    EXPECT_GT(DistinctColours(*h), 50);
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

TEST(CommandLine, HelpAndBadOptions) {
    EXPECT_EQ(RunGame("--help"), 0);
    struct Case {
        const char* args;
        int code;
    } cases[] = {{"--bogus", 2},
                 {"--frames", 2},
                 {"--frames -3", 2},
                 {"--fixed-dt 0", 2},
                 {"--size 100", 2},
                 {"--size 10x10", 2},
                 {"--lang fr", 2},
                 {"--safe-area 10", 2},
                 // Each strip fits in an int, and together they leave some of the height.
                 {"--safe-area 2147483647,2147483647", 2},
                 {"--safe-area 8193,0", 2},
                 {"--size 540x960 --safe-area 480,480", 2},
                 // A frame of almost no time would never end a script's wait.
                 {"--fixed-dt 1e-45", 2},
                 {"--fixed-dt 0.0009", 2},
                 {"--headless --frames 2 --fixed-dt 0.001 --safe-area 479,480", 0},
                 {"--headless --frames 2 --lang ko --safe-area 80,40 --seed 3", 0}};
    for (const auto& c : cases) EXPECT_EQ(RunGame(c.args), c.code) << c.args;
}

// A screenshot that was not written is a failure: a device, a pipe or a missing folder under the name.
TEST(Screenshot, OneThatCannotBeWrittenFailsTheRun) {
    const auto dir = ShotsDir();
    std::filesystem::create_directories(dir);
    ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0600), 0);
    for (const std::string& target :
         {std::string("/dev/full"), (dir / "pipe.png").string(), (dir / "no" / "shot.png").string()}) {
        EXPECT_EQ(RunGame("--headless --frames 3 --fixed-dt 0.02 --data-dir " + (dir / "data").string() +
                          " --screenshot " + target),
                  1)
            << target;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "pipe.png"));
    std::filesystem::remove_all(dir);
}
