// Ending the game by its frame limit is a quit like any other: the record goes to dat.bin on the way
// out, so the gold picked up in an unfinished run is not lost.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "Executable.h"
#include "game/data/SaveImageCodec.h"

namespace fs = std::filesystem;

TEST(QuitSave, FrameLimitSavesTheRecordOnTheWayOut) {
    if (!ExecutableBuilt()) GTEST_SKIP() << "the skorbit executable is not built";
    const fs::path dir = fs::temp_directory_path() / ("skorbit_quitsave_" + std::to_string(::getpid()));
    fs::remove_all(dir);

    // Long enough for the bot to pick up tokens, too short for a game over (which saves by itself).
    const std::string out = RunExecutable(
        "--headless --autoplay --frames 1500 --fixed-dt 0.016666667 --seed 3 "
        "--data-dir " +
        dir.string());
    std::smatch m;
    const std::string last = LastLine(out);
    ASSERT_TRUE(std::regex_search(last, m, std::regex(" gold=(\\d+) "))) << last;
    const int printedGold = std::stoi(m[1]);
    EXPECT_GT(printedGold, 200) << "the run should have paid out some tokens: " << last;

    std::ifstream in(dir / "dat.bin", std::ios::binary);
    ASSERT_TRUE(in) << "no dat.bin after the frame limit";
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    SaveImage image;
    const SaveReadResult r = SaveImageCodec::Decode(bytes, image);
    EXPECT_TRUE(r.Problem().empty()) << r.Problem();
    EXPECT_EQ(image.mGold, printedGold);

    // The quit came mid-run and waited for the cloud copy (the local account is signed in). Neither it
    // nor the boot has anything to warn about: the templates are registered before anything asks for
    // one, and the run stands still while the quit waits, so nothing asks for a manager that is gone.
    std::ifstream logFile(dir / "skorbit.log");
    ASSERT_TRUE(logFile) << "no skorbit.log";
    std::string line;
    bool heldForTheCloud = false;
    std::string warnings;  // the first few
    int warningCount = 0;
    while (std::getline(logFile, line)) {
        heldForTheCloud = heldForTheCloud || line.find("CB Cloud Save : True") != std::string::npos;
        if (line.find("[Warning]") != std::string::npos && ++warningCount <= 3) warnings += line + "\n";
    }
    EXPECT_TRUE(heldForTheCloud) << "the quit should have written the cloud copy";
    EXPECT_EQ(warningCount, 0) << "warnings in the log, the first:\n" << warnings;

    std::error_code ec;
    fs::remove_all(dir, ec);
}
