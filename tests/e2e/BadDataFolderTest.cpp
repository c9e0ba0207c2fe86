// The real executable on a data folder whose files are not what they should be: whatever sits under the
// save, backup, preference or log name, the game boots, plays and leaves a sound record on the way out.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Executable.h"
#include "tests/Emulator.h"

namespace fs = std::filesystem;

namespace {

std::string Tool() {
    return skorbittest::RunPrefix() + SKORBIT_BINARY_DIR + "/skorbit-save";
}
std::string Game() {
    return skorbittest::RunPrefix() + SKORBIT_BINARY_DIR + "/skorbit";
}

TEST(BadDataFolder, TheGameBootsOverAnythingUnderItsFileNames) {
    if (!ExecutableBuilt()) GTEST_SKIP() << "the skorbit executable is not built";
    struct Case {
        const char* file;
        const char* kind;
    };
    const Case cases[] = {
        {"dat.bin", "folder"},         {"dat.bin", "io error"},     {"dat.bin", "endless device"},
        {"dat.bin", "pipe"},           {"dat.bin.bak", "folder"},   {"dat.bin.bak", "io error"},
        {"playerprefs.txt", "folder"}, {"playerprefs.txt", "pipe"}, {"skorbit.log", "folder"},
        {"skorbit.log", "pipe"},       {"analytics.jsonl", "pipe"}, {"cloud/local/game_data", "pipe"},
        {"dat.bin.sum", "pipe"},       {"dat.bin.sum", "folder"},
    };
    const fs::path root = fs::temp_directory_path() / ("skorbit_baddata_" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " as " + c.kind);
        std::string name = std::string(c.file) + "-" + c.kind;
        std::replace(name.begin(), name.end(), ' ', '-');  // the paths go through a shell
        std::replace(name.begin(), name.end(), '/', '-');
        const fs::path dir = root / name;
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string path = (dir / c.file).string();
        fs::create_directories(fs::path(path).parent_path());
        if (std::string(c.kind) == "folder") fs::create_directories(path + "/inside");
        if (std::string(c.kind) == "io error") fs::create_symlink("/proc/self/mem", path);
        if (std::string(c.kind) == "endless device") fs::create_symlink("/dev/zero", path);
        if (std::string(c.kind) == "pipe") {
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        }
        if (std::string(c.file) == "dat.bin") {
            EXPECT_EQ(ExitStatus(Tool() + " check " + path), 1) << "the tool names it unsound, no crash";
        }
        EXPECT_EQ(ExitStatus("timeout 60 " + Game() +
                             " --headless --frames 60 --fixed-dt 0.016666667 --data-dir " + dir.string()),
                  0);
        EXPECT_EQ(ExitStatus(Tool() + " check " + (dir / "dat.bin").string()), 0) << "saved on the way out";
    }
    fs::remove_all(root);
}

// A script file that is a pipe is refused before the game starts (it held the game for good).
TEST(BadDataFolder, AScriptThatIsAPipeIsRefusedAtOnce) {
    if (!ExecutableBuilt()) GTEST_SKIP() << "the skorbit executable is not built";
    const fs::path dir = fs::temp_directory_path() / ("skorbit_badscript_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_EQ(::mkfifo((dir / "script").c_str(), 0600), 0);
    EXPECT_EQ(ExitStatus("timeout 60 " + Game() + " --headless --data-dir " + (dir / "data").string() +
                         " --script " + (dir / "script").string() + " 2>/dev/null"),
              1);
    fs::remove_all(dir);
}

// A data folder the game cannot keep anything in is refused at start with a message and status 2,
// instead of playing on while every save fails.
TEST(BadDataFolder, AnUnusableDataFolderIsRefusedAtStart) {
    if (!ExecutableBuilt()) GTEST_SKIP() << "the skorbit executable is not built";
    const fs::path root = fs::temp_directory_path() / ("skorbit_unusable_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "readonly");
    std::ofstream(root / "file") << "x";
    std::vector<std::string> folders = {(root / "file").string(), "/dev/null",
                                        (root / "file" / "under").string()};
    // Permissions do not hold back the superuser.
    if (::geteuid() != 0) {
        fs::permissions(root / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
        folders.push_back((root / "readonly").string());
    }
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        const CommandOutcome run = RunCommand(Game() + " --headless --frames 5 --data-dir " + folder);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.output.find("the data folder " + folder + " cannot be used"), std::string::npos)
            << run.output;
    }
    fs::permissions(root / "readonly", fs::perms::owner_all);
    EXPECT_TRUE(fs::is_regular_file(root / "file")) << "left as it was";
    fs::remove_all(root);
}

}  // namespace
