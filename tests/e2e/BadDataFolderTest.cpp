// The real executable on a data folder whose files are not what they should be: whatever sits under the
// save, backup, preference or log name, the game boots, plays and leaves a sound record on the way out.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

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
    };
    const fs::path root = fs::temp_directory_path() / ("skorbit_baddata_" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " as " + c.kind);
        std::string name = std::string(c.file) + "-" + c.kind;
        std::replace(name.begin(), name.end(), ' ', '-');  // the paths go through a shell
        const fs::path dir = root / name;
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string path = (dir / c.file).string();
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

}  // namespace
