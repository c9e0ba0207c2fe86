// The free gems through the real executable and the desktop ad stand-in, in Korean and in English: a
// script opens the offer, watches the ad to the end, closes it and finds 5 more gems, saved in dat.bin,
// and the button locked; a minute later it takes taps again. An ad closed early pays nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Executable.h"
#include "game/data/SaveImageCodec.h"

namespace fs = std::filesystem;

namespace {

SaveImage ReadSave(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    SaveImage image;
    SaveImageCodec::Decode(bytes, image);
    return image;
}

class FreeGemsScript : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!ExecutableBuilt()) GTEST_SKIP() << "the skorbit executable is not built";
        dir = fs::temp_directory_path() /
              ("skorbit_freegems_" + std::to_string(::getpid()) + "_" + std::string(GetParam()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    int Run(const std::string& script, std::string& out) {
        const fs::path file = dir / "script.txt";
        std::ofstream(file) << script;
        int status = -1;
        out = RunExecutable(std::string("--headless --ads fill --lang ") + GetParam() + " --data-dir " +
                                (dir / "data").string() + " --script " + file.string(),
                            "", status);
        return status;
    }

    fs::path dir;
};

TEST_P(FreeGemsScript, FiveGemsSavedThenTheButtonLockedForAMinute) {
    std::string out;
    const int status =
        Run("expect Gem 0\n"
            "tap Ads\n"           // the tab opens the offer
            "tap adsPopup/Ads\n"  // watch
            "wait 7\n"            // the stand-in ad's countdown
            "tap AdClose\n"
            "wait 0.5\n"
            "expect Gem 5\n"
            "list\n"
            "wait 61\n"
            "list\n",
            out);
    ASSERT_EQ(status, 0) << out;
    const std::string locked = "Canvas/Menu/MainUI/Bottom/Ads disabled";
    const std::string open = "Canvas/Menu/MainUI/Bottom/Ads interactable";
    const size_t first = out.find(locked);
    ASSERT_NE(first, std::string::npos) << "the button locks after the reward:\n" << out;
    EXPECT_NE(out.find(open, first), std::string::npos) << "and takes taps again a minute later:\n" << out;
    EXPECT_EQ(ReadSave(dir / "data" / "dat.bin").mGem, 5);
}

TEST_P(FreeGemsScript, AnAdClosedBeforeItsEndPaysNothing) {
    std::string out;
    const int status = Run("tap Ads\ntap adsPopup/Ads\nwait 1\ntap AdClose\nwait 0.5\nexpect Gem 0\n", out);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(ReadSave(dir / "data" / "dat.bin").mGem, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, FreeGemsScript, ::testing::Values("ko", "en"));

}  // namespace
