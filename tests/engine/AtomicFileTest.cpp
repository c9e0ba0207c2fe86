#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/AtomicFile.h"

namespace {

using engine::AtomicFile;
using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// A missing file reads as empty, which never equals the non-empty contents used in these tests.
Bytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes in a test differ in both size and fill byte, so a mixture of two contents equals neither
// of them.
Bytes Content(std::size_t size, std::uint8_t fill) {
    return Bytes(size, fill);
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("skorbit-atomic-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "dat.bin").string();
    }
    void TearDown() override {
        // The hooks outlive a test object. Clearing them here also covers a test that an assertion
        // ended early, so the next test does not inherit its failure.
        AtomicFile::onStep = nullptr;
        AtomicFile::injectError = nullptr;
        fs::remove_all(dir);
    }

    // Counts the direct entries, so a folder counts as one whatever it holds; the empty braces
    // stand for the end iterator.
    int FilesInDir() const { return static_cast<int>(std::distance(fs::directory_iterator(dir), {})); }

    // Runs body in a child process and returns its exit status.
    static int InChild(const std::function<int()>& body) {
        const pid_t pid = ::fork();
        // The child leaves with _exit, so it does not return into the test runner or run the
        // parent's exit handlers a second time.
        if (pid == 0) ::_exit(body());
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child ended by a signal has no exit status and gives -1, which no body here returns.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir;
    std::string path;
};

TEST_F(AtomicFileTest, WritesAndKeepsThePreviousFileAsBackup) {
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(path, Content(10, 1), error)) << error;
    EXPECT_EQ(ReadAll(path), Content(10, 1));
    EXPECT_FALSE(fs::exists(AtomicFile::BackupPath(path)));

    ASSERT_TRUE(AtomicFile::Write(path, Content(20, 2), error)) << error;
    EXPECT_EQ(ReadAll(path), Content(20, 2));
    EXPECT_EQ(ReadAll(AtomicFile::BackupPath(path)), Content(10, 1));
    EXPECT_EQ(FilesInDir(), 2);  // no temporary file left behind
}

TEST_F(AtomicFileTest, FailedReplaceLeavesTheOldFile) {
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(path, Content(10, 1), error));
    // A backup name that cannot be replaced makes the save fail before the old file is touched.
    fs::create_directories(AtomicFile::BackupPath(path) + "/blocker");
    EXPECT_FALSE(AtomicFile::Write(path, Content(20, 2), error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadAll(path), Content(10, 1));
    // The two entries are the old file and the blocking folder under the backup name, so no
    // temporary file is left.
    EXPECT_EQ(FilesInDir(), 2);
}

TEST_F(AtomicFileTest, FullDiskLeavesTheOldFile) {
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(path, Content(100, 1), error));
    // A file-size limit stands in for a full disk: the write of the new content fails half way.
    const int status = InChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // Only the first 50 of the 4000 bytes fit. With SIGXFSZ ignored, the write reports an
        // error instead of ending the process. The limit is set in the child so that it does not
        // bind the test process.
        rlimit limit{50, 50};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string childError;
        const bool ok = AtomicFile::Write(path, Content(4000, 2), childError);
        // Status 0 is the expected write error, 1 a write that wrongly succeeded, and 2 a failure
        // for another reason.
        return ok ? 1 : (childError.find("cannot write") != std::string::npos ? 0 : 2);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadAll(path), Content(100, 1));
    // One file remains: the first write had nothing to back up, and the failed one removed its
    // temporary file.
    EXPECT_EQ(FilesInDir(), 1);
}

TEST_F(AtomicFileTest, MissingFolderFailsWithAReason) {
    std::string error;
    EXPECT_FALSE(AtomicFile::Write((dir / "no" / "dat.bin").string(), Content(4, 1), error));
    EXPECT_NE(error.find("temporary"), std::string::npos);
}

// Ends the writing process right after each step: the name or, while it is missing, the backup holds
// the old or the new content, never a torn one.
TEST_F(AtomicFileTest, CrashAfterAnyStepKeepsOldOrNewContent) {
    using Step = AtomicFile::Step;
    for (Step crashAt :
         {Step::TempWritten, Step::TempSynced, Step::BackupKept, Step::Replaced, Step::FolderSynced}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string error;
        ASSERT_TRUE(AtomicFile::Write(path, Content(30, 1), error));
        InChild([&] {
            // The hook is set after the fork, so it exists only in the child and the parent's own
            // writes run to the end.
            AtomicFile::onStep = [crashAt](Step step) {
                if (step == crashAt) ::_exit(0);
            };
            std::string childError;
            AtomicFile::Write(path, Content(40, 2), childError);
            return 3;
        });
        ASSERT_TRUE(fs::exists(path)) << "the name is never missing";
        const Bytes found = ReadAll(path);
        EXPECT_TRUE(found == Content(30, 1) || found == Content(40, 2)) << static_cast<int>(crashAt);
        // The comparison relies on the steps being declared in the order they happen. From
        // Replaced on, the name must already hold the new 40 bytes.
        if (crashAt >= Step::Replaced) {
            EXPECT_EQ(found, Content(40, 2));
        }

        // A process that ended in the middle cannot clean up after itself, so a temporary file may
        // remain until this call removes it.
        AtomicFile::RemoveStaleTemporaries(path);
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos);
    }
}

// Each operation that can fail, failing: the old content stays under the name, the backup is the old
// content or the one before it, and no temporary file is left.
TEST_F(AtomicFileTest, AFailingOperationLeavesTheOldContentAndABackup) {
    using Op = AtomicFile::Op;
    // One failing operation, the errno value it is given, and a piece of text the error message
    // must contain.
    struct Case {
        Op op;
        int error;
        const char* reason;
        bool backupIsOld;  // the backup already holds the content being replaced
    };
    const Case cases[] = {
        {Op::CreateTemp, EROFS, "Read-only file system", false},
        {Op::WriteTemp, ENOSPC, "No space left on device", false},
        {Op::SyncTemp, EIO, "Input/output error", false},
        {Op::KeepBackup, EROFS, "cannot keep the previous file", false},
        {Op::Replace, EIO, "cannot move", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string error;
        ASSERT_TRUE(AtomicFile::Write(path, Content(10, 1), error));
        // The second write creates the backup, so before the failure the name holds 20 bytes and
        // the backup 10.
        ASSERT_TRUE(AtomicFile::Write(path, Content(20, 2), error));
        // Returns the error for the chosen operation, and 0 for the others so that they go ahead.
        AtomicFile::injectError = [&c](Op op) { return op == c.op ? c.error : 0; };
        EXPECT_FALSE(AtomicFile::Write(path, Content(30, 3), error));
        AtomicFile::injectError = nullptr;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(ReadAll(path), Content(20, 2));
        // Replace comes after the backup step, so when it fails the backup already holds the same
        // 20 bytes as the name. The earlier failures leave the 10-byte backup as it was.
        EXPECT_EQ(ReadAll(AtomicFile::BackupPath(path)), c.backupIsOld ? Content(20, 2) : Content(10, 1));
        EXPECT_EQ(FilesInDir(), 2);
    }
}

TEST_F(AtomicFileTest, WithoutHardLinksTheBackupIsACopy) {
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(path, Content(70000, 1), error));
    // Only the hard link fails. Unlike the KeepBackup failure above, this must not fail the write,
    // because the backup can still be made by copying.
    AtomicFile::injectError = [](AtomicFile::Op op) { return op == AtomicFile::Op::LinkBackup ? EPERM : 0; };
    ASSERT_TRUE(AtomicFile::Write(path, Content(5, 2), error)) << error;
    EXPECT_EQ(ReadAll(path), Content(5, 2));
    // All 70000 bytes are compared, so a copy that stopped after a first piece would be noticed.
    EXPECT_EQ(ReadAll(AtomicFile::BackupPath(path)), Content(70000, 1));
    EXPECT_EQ(FilesInDir(), 2);
}

// A folder, a pipe or a device under the name is left as it is: the write fails at once with a reason
// (before, a pipe was linked into the backup and replaced, and a device node would have been too).
TEST_F(AtomicFileTest, WhatIsNotARegularFileIsNeverReplaced) {
    const std::string pipe = (dir / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directories(dir / "folder" / "inside");
    for (const std::string& target : {pipe, (dir / "folder").string()}) {
        SCOPED_TRACE(target);
        std::string error;
        EXPECT_FALSE(AtomicFile::Write(target, Content(4, 1), error));
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(AtomicFile::BackupPath(target)));
    }
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(FilesInDir(), 2);
}

TEST_F(AtomicFileTest, WithoutABackupOnlyTheNameIsReplaced) {
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(path, Content(10, 1), error, AtomicFile::Backup::None));
    ASSERT_TRUE(AtomicFile::Write(path, Content(20, 2), error, AtomicFile::Backup::None));
    EXPECT_EQ(ReadAll(path), Content(20, 2));
    EXPECT_EQ(FilesInDir(), 1);
}

// Temporary files carry their writer's process id: those of a process that still runs stay, those of
// processes gone (and of earlier versions' writers) are removed.
TEST_F(AtomicFileTest, StaleTemporariesOfEndedProcessesAreRemoved) {
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string gone = std::to_string(ended);
    const std::string running = "1";  // init runs as long as the machine does
    for (const std::string& name :
         std::vector<std::string>{"dat.bin.tmp." + gone + ".AbC123", "dat.bin.tmp." + running + ".AbC123",
                                  std::string("dat.bin.tmp.Xy9Q2z"), "dat.bin.tmp-" + gone,
                                  "dat.bin.tmp." + gone + ".bak", "other.bin.tmp." + gone + ".AbC123"})
        std::ofstream(dir / name) << "x";
    AtomicFile::RemoveStaleTemporaries(path);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir)) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"dat.bin.tmp." + running + ".AbC123",
                                              "other.bin.tmp." + gone + ".AbC123"}));
}

}  // namespace
