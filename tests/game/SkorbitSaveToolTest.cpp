/*
 * Runs the skorbit-save program as a separate process on save images made in the test, and checks
 * its exit code and standard output. A test builds an image with Sample, encodes it with
 * SaveImageCodec, damages it where the case needs that, stores it with Write and hands the path to
 * Tool. The dump tests look for JSON, the check tests for a one-line reason; a readable file must
 * give exit code 0 and a bad one 1.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/SaveImageCodec.h"
#include "tests/Emulator.h"

namespace {

// exitCode stays -1 when the pipe cannot be opened or the command does not exit normally, so that
// case cannot pass for the tool's own 0 or 1.
struct ToolRun {
    int exitCode = -1;
    std::string out;
};

ToolRun Tool(const std::string& args) {
    ToolRun run;
    // The shell splits args at spaces, so one string carries both the subcommand and the path.
    // Standard error is dropped: the messages compared below must come on standard output.
    const std::string command =
        skorbittest::RunPrefix() + SKORBIT_BINARY_DIR + "/skorbit-save " + args + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class SkorbitSaveTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests running at the same time from sharing one
        // dat.bin.
        dir = std::filesystem::temp_directory_path() /
              ("skorbit-save-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string Write(const std::vector<std::uint8_t>& bytes) {
        const std::string path = (dir / "dat.bin").string();
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the tool gets its path. A second call in the same test replaces the first file.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    static SaveImage Sample(std::int32_t version) {
        SaveImage image;
        image.version = version;
        image.mInstallTime = 5;
        image.mLevel = 1;
        image.mGold = 200;
        image.mBestScore = 321;
        image.mIsBuyNoAds = true;
        // The keys are not in numeric order, so a dump that sorted the entries would fail the
        // file-order check.
        image.entries = {{2001, 1, 0, true, true, 0},
                         {1001, 4, 3, false, false, 637000000000000000},
                         {1002, 2, 0, true, true, 0}};
        return image;
    }

    std::filesystem::path dir;
};

TEST_F(SkorbitSaveTool, DumpsVersionTwoAsJson) {
    const ToolRun run = Tool("dump " + Write(SaveImageCodec::Encode(Sample(2))));
    EXPECT_EQ(run.exitCode, 0);
    const nlohmann::json j = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << run.out;
    EXPECT_EQ(j["mDataVersion"], 2);
    EXPECT_EQ(j["mInstallTime"], 5);
    EXPECT_EQ(j["mSaveTime"], 0);
    EXPECT_EQ(j["mLevel"], 1);
    EXPECT_EQ(j["mGold"], 200);
    EXPECT_EQ(j["mGem"], 0);
    EXPECT_EQ(j["mBestScore"], 321);
    EXPECT_EQ(j["mLastWatchingFreeAds"], 0);
    EXPECT_EQ(j["mIsBuyNoAds"], true);
    EXPECT_EQ(j["firstPlay"], false);
    EXPECT_EQ(j["ignoredBytes"], 0);
    EXPECT_EQ(j["verdict"], "sound");
    ASSERT_EQ(j["entries"].size(), 3u);
    EXPECT_EQ(j["entries"][0], nlohmann::json::parse(R"({"mKey_Object": 2001, "mLevel": 1, "mRemainAds": 0,
        "mUnLock": true, "mEquip": true, "mLastWatchingAds": 0})"));
    EXPECT_EQ(j["entries"][1], nlohmann::json::parse(R"({"mKey_Object": 1001, "mLevel": 4, "mRemainAds": 3,
        "mUnLock": false, "mEquip": false, "mLastWatchingAds": 637000000000000000})"));  // file order
    // The fields come in file order too.
    EXPECT_LT(run.out.find("mDataVersion"), run.out.find("mGold"));
    // Compared in the raw text, because nlohmann::json sorts object keys and the parsed value no
    // longer shows their order.
    EXPECT_LT(run.out.find("mGold"), run.out.find("entries"));
}

TEST_F(SkorbitSaveTool, VersionOneHasNoFirstPlay) {
    std::vector<std::uint8_t> bytes = SaveImageCodec::Encode(Sample(1));
    bytes.pop_back();  // a version-1 writer has no first-play byte
    bytes.push_back(0xAA);
    bytes.push_back(0xBB);
    const ToolRun run = Tool("dump " + Write(bytes));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.find("firstPlay"), std::string::npos);
    EXPECT_NE(run.out.find("\"ignoredBytes\": 2"), std::string::npos) << run.out;
}

TEST_F(SkorbitSaveTool, CheckGivesAOneLineReason) {
    std::vector<std::uint8_t> sound = SaveImageCodec::Encode(Sample(2));
    EXPECT_EQ(Tool("check " + Write(sound)).exitCode, 0);

    std::vector<std::uint8_t> cut(sound.begin(), sound.end() - 3);
    ToolRun run = Tool("check " + Write(cut));
    EXPECT_EQ(run.exitCode, 1);
    // rfind with position 0 matches at the start only, so this is a prefix test.
    EXPECT_EQ(run.out.rfind("truncated", 0), 0u) << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);

    SaveImage other = Sample(3);
    run = Tool("check " + Write(SaveImageCodec::Encode(other)));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "unknown data version 3\n");

    SaveImage twice = Sample(2);
    // The copy gives key 2001 to the first and the last of four entries; the version is a known
    // one, so the key is what check must name.
    twice.entries.push_back(twice.entries[0]);
    run = Tool("check " + Write(SaveImageCodec::Encode(twice)));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "duplicate object key 2001\n");

    run = Tool("check " + (dir / "missing.bin").string());
    EXPECT_EQ(run.exitCode, 1);
}

TEST_F(SkorbitSaveTool, DumpOfABrokenFileNamesTheProblem) {
    std::vector<std::uint8_t> sound = SaveImageCodec::Encode(Sample(2));
    // The first 23 bytes hold mLevel but end before mGold is complete: dump must print what it
    // could read and then the error.
    const ToolRun run = Tool("dump " + Write({sound.begin(), sound.begin() + 23}));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("\"mLevel\": 1"), std::string::npos);
    // With its quotes and colon the pattern matches a JSON key, not a mention of mGold inside the
    // error text.
    EXPECT_EQ(run.out.find("\"mGold\":"), std::string::npos);
    EXPECT_NE(run.out.find("\"error\": \"truncated"), std::string::npos) << run.out;
}

}  // namespace
