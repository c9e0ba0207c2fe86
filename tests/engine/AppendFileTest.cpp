// Files that grow by appending (the log, the analytics lines): whatever sits under the name, opening it
// ends at once; a full file is rotated into "<name>.1", and only a regular file is ever written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/core/AppendFile.h"
#include "engine/core/Debug.h"
#include "tests/ChildProcess.h"

using engine::AppendFile;
using skorbittest::ExitOfChild;
namespace fs = std::filesystem;

namespace {

std::string Text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

class AppendFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("skorbit-append-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "grows.log").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string path;
};

TEST_F(AppendFileTest, GrowsAndRotatesOnceFullKeepingOneOlderFile) {
    std::string error;
    AppendFile file;
    ASSERT_TRUE(file.Open(path, 100, error)) << error;
    ASSERT_TRUE(file.Append(std::string(60, 'a'), error));
    ASSERT_TRUE(file.Append(std::string(60, 'b'), error));  // past the limit: this one still lands here
    EXPECT_FALSE(fs::exists(AppendFile::RotatedPath(path)));
    ASSERT_TRUE(file.Append("c", error));
    EXPECT_EQ(Text(AppendFile::RotatedPath(path)), std::string(60, 'a') + std::string(60, 'b'));
    EXPECT_EQ(Text(path), "c");
    file.Close();

    // A file already full from an earlier run is rotated as it is opened; the older one goes.
    std::ofstream(path, std::ios::binary) << std::string(100, 'd');
    ASSERT_TRUE(AppendFile::Once(path, "e", 100, error)) << error;
    EXPECT_EQ(Text(AppendFile::RotatedPath(path)), std::string(100, 'd'));
    EXPECT_EQ(Text(path), "e");
}

TEST_F(AppendFileTest, APipeAFolderOrADeviceIsRefusedAtOnce) {
    const std::string pipe = (dir / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directories(dir / "folder");
    for (const std::string& target : {pipe, (dir / "folder").string(), std::string("/dev/null")}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(ExitOfChild([&] {
                      std::string error;
                      AppendFile file;
                      if (file.Open(target, 1 << 20, error)) ::_exit(3);
                      if (error.find("not a regular file") == std::string::npos) ::_exit(4);
                  }),
                  0);
    }
    // With a reader at the other end the pipe would take the writes: still refused.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string error;
    EXPECT_FALSE(AppendFile::Once(pipe, "x", 1 << 20, error));
    ::close(reader);
}

TEST_F(AppendFileTest, AFullFileThatCannotRotateStopsGrowing) {
    fs::create_directories(AppendFile::RotatedPath(path) + "/inside");
    std::ofstream(path, std::ios::binary) << std::string(100, 'a');
    std::string error;
    EXPECT_FALSE(AppendFile::Once(path, "more", 100, error));
    EXPECT_NE(error.find("cannot rotate"), std::string::npos) << error;
    EXPECT_EQ(fs::file_size(path), 100u);
}

// The engine's log under a pipe: the game went on only once something read the pipe.
TEST_F(AppendFileTest, TheLogOverAPipeIsRefusedAndTheLinesGoOn) {
    const std::string log = (dir / "skorbit.log").string();
    ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
    EXPECT_EQ(ExitOfChild([&] {
                  engine::Debug::SetStderrEnabled(false);
                  engine::LogCapture capture(true);
                  engine::Debug::SetLogFile(log);
                  engine::Debug::Log("after the log file");
                  engine::Debug::Flush();
                  if (!engine::Debug::logFile().empty()) ::_exit(3);
                  if (!capture.Contains("after the log file") || !capture.Contains("not a regular file"))
                      ::_exit(4);
              }),
              0);
}

}  // namespace
