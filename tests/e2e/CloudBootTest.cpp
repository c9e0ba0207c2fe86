// The games-services stand-in through the real executable: the boot takes the cloud copy of an account
// that was not the one signed in last time, and keeps the local record when that copy is not sound.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Executable.h"
#include "game/data/HasObjectInfo.h"
#include "game/data/SaveImage.h"
#include "game/data/SaveImageCodec.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Record(std::int32_t gold, std::int32_t best) {
    SaveImage image;
    image.version = 2;
    image.mGold = gold;
    image.mBestScore = best;
    image.entries = {HasObjectInfo{2001, 3, 0, true, true, 0}, HasObjectInfo{1001, 2, 0, true, true, 0}};
    image.count = 2;
    return SaveImageCodec::Encode(image);
}

Bytes ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& file, const Bytes& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

SaveImage Decoded(const fs::path& file) {
    SaveImage image;
    SaveImageCodec::Decode(ReadBytes(file), image);
    return image;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

class CloudBoot : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ExecutableBuilt()) GTEST_SKIP() << "the skorbit executable is not built";
        dir = fs::temp_directory_path() / ("skorbit_cloudboot_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Past the boot into the main scene, then the frame limit's quit.
    void Play(const std::string& account) {
        RunExecutable("--headless --frames 150 --fixed-dt 0.016666667 --seed 5 --account " + account +
                      " --data-dir " + dir.string());
    }
    fs::path dir;
};

TEST_F(CloudBoot, FreshFolderBootsIntoTheCloudCopyOfTheAccount) {
    const Bytes amy = Record(4321, 999);
    WriteBytes(dir / "cloud" / "amy" / "game_data", amy);
    Play("amy");
    const SaveImage local = Decoded(dir / "dat.bin");
    EXPECT_EQ(local.mGold, 4321);
    EXPECT_EQ(local.mBestScore, 999);
    EXPECT_EQ(Decoded(dir / "cloud" / "amy" / "game_data").mGold, 4321);  // saved back on the way out
    const std::string prefs = ReadText(dir / "playerprefs.txt");
    EXPECT_NE(prefs.find("KeyAccount"), std::string::npos);
    EXPECT_NE(prefs.find("amy"), std::string::npos);
}

TEST_F(CloudBoot, AnotherAccountTakesItsCopyTheSameAccountKeepsTheDevicesRecord) {
    Play("bob");  // a new player as bob: 200 gold, saved locally and to bob's cloud
    ASSERT_EQ(Decoded(dir / "dat.bin").mGold, 200);
    WriteBytes(dir / "cloud" / "amy" / "game_data", Record(777, 10));
    WriteBytes(dir / "cloud" / "bob" / "game_data", Record(555, 10));  // bob's copy changed elsewhere

    Play("bob");  // the same account as last time: the device's record stays, and goes to the cloud
    EXPECT_EQ(Decoded(dir / "dat.bin").mGold, 200);
    EXPECT_EQ(Decoded(dir / "cloud" / "bob" / "game_data").mGold, 200);
    Play("amy");  // another account: its copy replaces the record
    EXPECT_EQ(Decoded(dir / "dat.bin").mGold, 777);
    Play("none");  // nobody signed in: the device's record, and the next sign-in reads the cloud again
    EXPECT_EQ(Decoded(dir / "dat.bin").mGold, 777);
    Play("bob");
    EXPECT_EQ(Decoded(dir / "dat.bin").mGold, 200);  // bob's copy, as his last run left it
}

TEST_F(CloudBoot, UnsoundCloudCopyLeavesTheLocalRecord) {
    WriteBytes(dir / "dat.bin", Record(1234, 50));
    Bytes cut = Record(9999, 50);
    cut.resize(cut.size() - 5);
    WriteBytes(dir / "cloud" / "amy" / "game_data", cut);
    Play("amy");
    EXPECT_EQ(Decoded(dir / "dat.bin").mGold, 1234);
    EXPECT_NE(ReadText(dir / "skorbit.log").find("the cloud copy is not a sound record"), std::string::npos);
    // The quit writes the device's sound record over the broken copy.
    EXPECT_EQ(Decoded(dir / "cloud" / "amy" / "game_data").mGold, 1234);
}

}  // namespace
