// Reading files that may be hostile: whatever sits under the name, the read ends at once with the bytes
// or a reason, never an exception, a hang or an unbounded allocation.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/FileBytes.h"

using engine::FileBytes;
namespace fs = std::filesystem;

namespace {

class FileBytesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("skorbit-filebytes-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that ended before TearDown may have left under the same process id and
        // test name.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    fs::path dir;
};

// The limit is inclusive: ten bytes pass a limit of 10, while a limit of 9 gives TooLarge with no
// bytes at all, not the first nine. An empty file under a limit of 0 is still a successful read.
TEST_F(FileBytesTest, ReadsRegularFilesUpToTheLimit) {
    std::ofstream(Path("ten")) << "0123456789";
    // Opening the stream for writing is what creates the file; nothing is put into it.
    std::ofstream(Path("empty")).flush();
    struct Case {
        const char* name;
        std::size_t limit;
        FileBytes::Status status;
        std::size_t size;
    };
    const Case cases[] = {
        {"ten", 10, FileBytes::Status::Read, 10},
        {"ten", 9, FileBytes::Status::TooLarge, 0},
        {"empty", 0, FileBytes::Status::Read, 0},
        {"absent", 10, FileBytes::Status::Missing, 0},
    };
    for (const Case& c : cases) {
        const FileBytes::Result r = FileBytes::Read(Path(c.name), c.limit);
        EXPECT_EQ(r.status, c.status) << c.name << " " << c.limit;
        EXPECT_EQ(r.bytes.size(), c.size) << c.name << " " << c.limit;
        // A missing file is told by its status alone and leaves the error empty, as a good read
        // does; TooLarge must come with a reason.
        EXPECT_EQ(r.error.empty(),
                  c.status == FileBytes::Status::Read || c.status == FileBytes::Status::Missing);
    }
    std::string text, error;
    EXPECT_EQ(FileBytes::ReadText(Path("ten"), 100, text, error), FileBytes::Status::Read);
    EXPECT_EQ(text, "0123456789");
}

TEST_F(FileBytesTest, WhatIsNotAReadableFileFailsAtOnceWithAReason) {
    fs::create_directories(Path("folder"));
    fs::create_symlink("/dev/zero", Path("zero"));           // endless
    fs::create_symlink("/proc/self/mem", Path("io-error"));  // reading offset 0 fails with EIO
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);      // an open for reading would wait for a writer
    // A link whose target does not exist counts as Missing, the same answer an absent name gets,
    // and not as a failure.
    fs::create_symlink(Path("absent"), Path("dangling"));
    struct Case {
        const char* name;
        FileBytes::Status status;
        const char* reason;
    };
    const Case cases[] = {
        {"folder", FileBytes::Status::Failed, "Is a directory"},
        {"zero", FileBytes::Status::Failed, "not a regular file"},
        {"io-error", FileBytes::Status::Failed, "Input/output error"},
        {"pipe", FileBytes::Status::Failed, "not a regular file"},
        {"dangling", FileBytes::Status::Missing, ""},
    };
    for (const Case& c : cases) {
        // The limit of 1 MiB is far above what these entries need, so each outcome comes from the
        // kind of file and not from its size.
        const FileBytes::Result r = FileBytes::Read(Path(c.name), 1 << 20);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.name << ": " << r.error;
        EXPECT_TRUE(r.bytes.empty()) << c.name;
    }
}

// Starts from a log filled exactly to the limit, so opening it must already rotate, then logs
// about three times the limit to force further rotations. At the end there may be just two files:
// the current one below the limit and one old one.
TEST_F(FileBytesTest, TheLogIsRotatedAtItsLimitKeepingOneOldFile) {
    const std::string log = Path("skorbit.log");
    {
        // A log already near the limit from an earlier run is rotated as soon as it is opened again.
        std::ofstream(log) << std::string(engine::Debug::kMaxLogBytes, 'x');
    }
    // Keeps the flood of lines below out of the test output; it is switched on again once the
    // logging is done.
    engine::Debug::SetStderrEnabled(false);
    engine::Debug::SetLogFile(log);
    // The old file has exactly its former size, so it was moved aside whole, with nothing cut off
    // or appended.
    EXPECT_EQ(fs::file_size(log + ".1"), static_cast<std::uintmax_t>(engine::Debug::kMaxLogBytes));
    const std::string line(200, 'y');
    // Each call is counted as 210 bytes: the 200 characters of the line plus an allowance for what
    // the log adds around them.
    for (long written = 0; written < 3 * engine::Debug::kMaxLogBytes; written += 210)
        engine::Debug::Log(line);
    engine::Debug::Log("the last line");
    engine::Debug::SetLogFile("");
    engine::Debug::SetStderrEnabled(true);
    EXPECT_LT(fs::file_size(log), static_cast<std::uintmax_t>(engine::Debug::kMaxLogBytes));
    // The 300 spare bytes are more than one line of about 210, so a line that crosses the limit
    // may be finished before the file is rotated.
    EXPECT_LE(fs::file_size(log + ".1"), static_cast<std::uintmax_t>(engine::Debug::kMaxLogBytes + 300));
    // A later rotation has to replace the one old file instead of numbering a second one.
    EXPECT_FALSE(fs::exists(log + ".2"));
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("the last line"), std::string::npos);
}

}  // namespace
