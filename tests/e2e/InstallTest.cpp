// The game as `cmake --install` lays it out: moved to another prefix it still finds its assets and
// draws what the build draws. Command lines it cannot follow end with status 2 and say why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Executable.h"
#include "tests/Emulator.h"

namespace fs = std::filesystem;

namespace {

using Outcome = CommandOutcome;

Outcome Shell(const std::string& command) {
    return RunCommand(command);
}

// A file that cannot be opened gives an empty string, not an error, so a caller comparing two
// files must also check that one of them has content.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Install : public ::testing::Test {
protected:
    // A skip here keeps the test body from running, but TearDown still runs, then with an empty
    // root, which removes nothing.
    void SetUp() override {
        if (!ExecutableBuilt()) GTEST_SKIP() << "the game is not built";
        // The process id keeps test processes running at the same time out of each other's
        // folders; whatever an earlier process with the same id left is removed first.
        root = fs::path(::testing::TempDir()) / ("skorbit-install-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        // With an error code a failed removal is ignored instead of throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    static std::string Game() { return ExecutableCommand(); }
    // A short deterministic run that ends with a picture of its last frame.
    std::string Frames(const fs::path& data, const fs::path& shot) const {
        // The fixed step and the seed make two runs comparable byte for byte: 40 frames of 1/60 s
        // are about 0.67 s of game time, however fast the machine is.
        return " --headless --frames 40 --fixed-dt 0.016666667 --seed 3 --data-dir " + data.string() +
               " --screenshot " + shot.string();
    }

    fs::path root;
};

TEST_F(Install, AMovedInstallFindsItsAssetsAndDrawsWhatTheBuildDraws) {
    const Outcome installed =
        Shell("cmake --install " + std::string(SKORBIT_BINARY_DIR) + " --prefix " + (root / "a").string());
    ASSERT_EQ(installed.status, 0) << installed.output;
    // After the rename the prefix given to the install no longer exists, so an asset path fixed at
    // install time would lead nowhere.
    fs::rename(root / "a", root / "moved");
    // Resolved of symbolic links, because the path is matched as text against the game's log
    // below.
    const fs::path prefix = fs::canonical(root / "moved");
    for (const char* file :
         {"bin/skorbit", "bin/skorbit-save", "share/skorbit/DataTable/text.xml",
          "share/skorbit/Atlas/atlas_game/block.svg", "share/skorbit/Sound/token.sfx",
          "share/applications/skorbit.desktop", "share/icons/hicolor/scalable/apps/skorbit.svg"})
        EXPECT_TRUE(fs::exists(prefix / file)) << file;

    const Outcome moved = Shell(skorbittest::RunPrefix() + (prefix / "bin/skorbit").string() +
                                Frames(root / "d1", root / "moved.png"));
    ASSERT_EQ(moved.status, 0) << moved.output;
    EXPECT_NE(moved.output.find("[app] assets from " + (prefix / "share/skorbit").string()),
              std::string::npos)
        << moved.output;
    EXPECT_EQ(moved.output.find("[Error]"), std::string::npos) << moved.output;

    // A data folder of its own (d2, not d1), so this run does not start from what the first one
    // saved.
    const Outcome built = Shell(Game() + Frames(root / "d2", root / "built.png"));
    ASSERT_EQ(built.status, 0) << built.output;
    const std::string picture = Bytes(root / "moved.png");
    // Without this, two missing pictures would both read as empty and count as equal.
    EXPECT_FALSE(picture.empty());
    // Compared inside EXPECT_TRUE so that a failure does not print the PNG bytes.
    EXPECT_TRUE(picture == Bytes(root / "built.png")) << "the installed game draws something else";
}

TEST_F(Install, CommandLinesTheGameCannotFollowEndWithStatusTwo) {
    fs::create_directories(root / "empty");
    // Each case looks for one piece of text, so the same arguments come back once for each piece
    // expected in their output.
    struct Case {
        std::string args;
        std::string says;
    } cases[] = {
        {"--assets " + (root / "empty").string(),
         "assets are missing (looked in " + (root / "empty").string()},
        {"--assets " + (root / "nowhere").string(), "--assets DIR"},
        {"--scene Nope", "no scene named 'Nope'; the scenes are: "},
        {"--scene Nope", "MainScene"},
        {"--scene Nope", "Showcase"},
        {"--bogus", "unknown option --bogus"},
    };
    for (const auto& c : cases) {
        // One frame bounds the run should the game accept the arguments after all.
        const Outcome o =
            Shell(Game() + " --headless --frames 1 --data-dir " + (root / "d").string() + " " + c.args);
        EXPECT_EQ(o.status, 2) << c.args << "\n" << o.output;
        EXPECT_NE(o.output.find(c.says), std::string::npos) << c.args << "\n" << o.output;
    }
}

}  // namespace
