// Sessions as data, through the real executable: a session recorded as it is played replays to the same
// final record byte for byte; a changed table fails the replay at the frame where it shows; hostile or
// broken recordings are refused with exit status 2; the data folder keeps the last sessions; a killed
// session keeps every frame before the kill; a session played in a window replays headless to the same
// record and pixels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "Executable.h"
#include "GameProcess.h"
#include "engine/core/FileBytes.h"
#include "game/automation/SessionFormat.h"
#include "tests/Emulator.h"

namespace fs = std::filesystem;

namespace {

const fs::path kCorpus = fs::path(SKORBIT_SOURCE_DIR) / "tests" / "replays";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class SessionReplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ExecutableBuilt()) GTEST_SKIP() << "the game is not built";
        dir_ = fs::path(::testing::TempDir()) /
               ("skorbit-replay-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(dir_, ec);
    }
    std::string Replay(const fs::path& file, const std::string& more, int& status) {
        return RunExecutable("--headless --replay " + file.string() + " " + more, "", status);
    }
    fs::path dir_;
};

TEST_F(SessionReplay, AScriptedSessionReplaysToTheSameSaveFileByteForByte) {
    WriteFile(dir_ / "s.script",
              "tap Character\ntap btnUpgrade\ntext Gold\nhash\n"
              "tap Shop\ntap slot_3002\ntap btnPurchase\ntap StoreBuy\nwait 2\nexpect Gem 100\n"
              "record\ntap Home\n");
    int status = -1;
    RunExecutable("--headless --lang en --seed 5 --data-dir " + (dir_ / "played").string() + " --record " +
                      (dir_ / "s.rec").string() + " --script " + (dir_ / "s.script").string(),
                  "", status);
    ASSERT_EQ(status, 0);
    const std::string out = Replay(dir_ / "s.rec", "--data-dir " + (dir_ / "replayed").string(), status);
    EXPECT_EQ(status, 0) << out;
    const std::string played = ReadFile(dir_ / "played" / "dat.bin");
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(ReadFile(dir_ / "replayed" / "dat.bin"), played);
    EXPECT_EQ(ReadFile(dir_ / "replayed" / "playerprefs.txt"), ReadFile(dir_ / "played" / "playerprefs.txt"));
    EXPECT_NE(out.find("replay: frames="), std::string::npos) << out;
    EXPECT_NE(out.find(" record=" + session::Hash(played) + " "), std::string::npos) << out;
}

// A price in the object table is a constant a screen shows: the replay stops at the check that sees it.
TEST_F(SessionReplay, AChangedPriceFailsAtTheFrameWhereTheScreenShowsIt) {
    fs::copy(fs::path(SKORBIT_SOURCE_DIR) / "assets", dir_ / "assets", fs::copy_options::recursive);
    const fs::path table = dir_ / "assets" / "DataTable" / "object.xml";
    const std::string xml = ReadFile(table);
    // The first start buys character 2002: its price becomes 7.
    WriteFile(table, std::regex_replace(xml, std::regex("(<key>2002</key>[^]*?<cost_qty>)\\d+(</cost_qty>)"),
                                        "$017$2", std::regex_constants::format_first_only));
    ASSERT_NE(ReadFile(table), xml);

    const std::string recording = ReadFile(kCorpus / "first_start.rec");
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(recording, m, std::regex(R"(\nc (\d+) text btnPurchase/Cost/Price (\S+)\n)")));
    int status = -1;
    const std::string out =
        Replay(kCorpus / "first_start.rec", "--assets " + (dir_ / "assets").string(), status);
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(
        out.find("replay: frame " + m[1].str() + ": the label btnPurchase/Cost/Price shows \"7\" where " +
                 "the recording has \"" + m[2].str() + "\""),
        std::string::npos)
        << out;
}

struct Hostile {
    const char* name;
    std::string text;
    const char* says;
};

TEST_F(SessionReplay, HostileOrBrokenRecordingsAreRefusedWithStatusTwo) {
    const std::string good = ReadFile(kCorpus / "first_start.rec");
    const size_t headerEnd = good.find('\n', good.find("\nh ") + 1) + 1;
    const std::string header = good.substr(0, headerEnd);
    const std::string otherVersion =
        std::regex_replace(good, std::regex("\"game\":\"[^\"]*\""), "\"game\":\"9.9.9\"",
                           std::regex_constants::format_first_only);
    const Hostile cases[] = {
        {"garbage",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0",
                     10),
         "not a session recording"},
        {"empty", "", "before its header"},
        {"cut in its header", good.substr(0, headerEnd - 20), "inside its header"},
        {"unknown event", header + "0.016666668 teleport:1,2\n", "unknown event"},
        {"huge number", header + "0.016666668 td0:1e300,5\n", "a position"},
        {"huge frame", header + "l 18446744073709551615 i x\n", "belongs to frame"},
        {"a path out of the folder",
         std::regex_replace(header, std::regex("\"files\":\\{[^}]*\\}"), "\"files\":{\"../outside\":\"00\"}"),
         "outside"},
        {"another version", otherVersion, "version 9.9.9"},
    };
    for (const Hostile& c : cases) {
        const fs::path file = dir_ / "bad.rec";
        WriteFile(file, c.text);
        int status = -1;
        const std::string out = Replay(file, "", status);
        EXPECT_EQ(status, 2) << c.name << ": " << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << c.name << ": " << out;
    }
    EXPECT_FALSE(fs::exists(dir_ / "outside"));

    // --force plays another version's recording all the same.
    WriteFile(dir_ / "other.rec", otherVersion);
    int status = -1;
    const std::string out = Replay(dir_ / "other.rec", "--force", status);
    EXPECT_EQ(status, 0) << out;
}

TEST_F(SessionReplay, TheDataFolderKeepsTheLastThreeSessions) {
    for (int i = 0; i < 4; ++i) {
        int status = -1;
        RunExecutable(
            "--headless --frames " + std::to_string(10 + i) + " --data-dir " + (dir_ / "data").string(), "",
            status);
        ASSERT_EQ(status, 0);
    }
    const fs::path kept = dir_ / "data" / "sessions";
    EXPECT_TRUE(fs::exists(kept / "session.rec"));
    EXPECT_TRUE(fs::exists(kept / "session.1.rec"));
    EXPECT_TRUE(fs::exists(kept / "session.2.rec"));
    EXPECT_FALSE(fs::exists(kept / "session.3.rec"));
    // Newest first: the sessions of 13, 12 and 11 frames (and the frames of their quit), each whole.
    std::uint64_t frames[3] = {};
    for (int i = 0; i < 3; ++i) {
        const session::ParseResult r = session::Parse(
            ReadFile(kept / (i == 0 ? "session.rec" : "session." + std::to_string(i) + ".rec")));
        ASSERT_TRUE(r.ok() && r.session.end) << i << ": " << r.error;
        frames[i] = r.session.frames;
    }
    EXPECT_EQ(frames[0], frames[1] + 1);
    EXPECT_EQ(frames[1], frames[2] + 1);
    int status = -1;
    const std::string out = Replay(kept / "session.rec", "", status);
    EXPECT_EQ(status, 0) << out;
}

// kill -9 in the middle of play: the recording holds every frame up to the kill, and replays them.
TEST_F(SessionReplay, AKilledSessionKeepsEveryFrameBeforeTheKill) {
    const fs::path file = dir_ / "killed.rec";
    // Killed once the bot has played a while: right after its first death (frame 2724 with this seed).
    GameProcess game({ExecutablePath(), "--headless", "--autoplay", "--fixed-dt", "0.016666667", "--seed",
                      "3", "--data-dir", (dir_ / "data").string(), "--record", file.string(), "--frames",
                      "100000"});
    ASSERT_GT(game.pid, 0);
    ASSERT_TRUE(game.LineWith("[AutoPlay] death 1 ")) << game.output;
    game.Kill();
    std::smatch death;
    ASSERT_TRUE(std::regex_search(game.output, death, std::regex(R"(death 1 at score \d+ \(frame (\d+)\))")));
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    ASSERT_GE(size, 10'000u) << "the recording did not grow";

    const session::ParseResult parsed = session::Parse(ReadFile(file));
    ASSERT_TRUE(parsed.ok()) << parsed.errorLine << ": " << parsed.error;
    EXPECT_FALSE(parsed.session.end);
    ASSERT_GT(parsed.session.frames, 300u);
    // (The bot's count runs one ahead of the recording's: the death's frame is its last at the earliest.)
    EXPECT_GE(parsed.session.frames + 1, std::stoull(death[1].str())) << "a frame before the kill is missing";
    int status = -1;
    const std::string out = Replay(file, "", status);
    EXPECT_EQ(status, 2) << out;
    EXPECT_NE(out.find("replay: frames=" + std::to_string(parsed.session.frames) + " "), std::string::npos)
        << out;
    EXPECT_NE(out.find("without its end line"), std::string::npos) << out;

    // Cut inside the death's frame, before the vibration the game made in it: that frame's lost lines
    // are not a difference, and the replay still says the recording is cut short.
    const std::string whole = ReadFile(file);
    const std::size_t vibration =
        whole.find("\no " + std::to_string(std::stoull(death[1].str()) - 1) + " vibrate ");
    ASSERT_NE(vibration, std::string::npos)
        << "the death's vibration is in the recording, flushed before the kill";
    WriteFile(dir_ / "cut.rec", whole.substr(0, vibration + 1));
    const std::string cut = Replay(dir_ / "cut.rec", "", status);
    EXPECT_EQ(status, 2) << cut;
    EXPECT_NE(cut.find("without its end line"), std::string::npos) << cut;
}

// A person's session in the real window (xdotool's mouse and keys on a virtual X display) replays
// headless to the same final record and the same last frame.
TEST_F(SessionReplay, AWindowSessionReplaysHeadlessToTheSameRecordAndPixels) {
    if (ExitStatus("command -v xvfb-run") != 0 || ExitStatus("command -v xdotool") != 0)
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    if (!skorbittest::RunPrefix().empty()) GTEST_SKIP() << "a window session is played by a native build";
    const fs::path file = dir_ / "window.rec";
    const CommandOutcome played = RunCommand(
        "env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 "
        "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/skorbit-no-bus timeout 300 xvfb-run -a -s "
        "'-screen 0 1280x1024x24' " +
        (fs::path(SKORBIT_SOURCE_DIR) / "scripts" / "window-session.sh").string() + " " + ExecutablePath() +
        " " + file.string() + " " + (dir_ / "data").string());
    ASSERT_EQ(played.status, 0) << played.output;
    const std::string recording = ReadFile(file);
    EXPECT_NE(recording.find("\"renderer\":\"software\""), std::string::npos);
    EXPECT_TRUE(std::regex_search(recording, std::regex(" td\\d+:[0-9.]+,[0-9.]+ ")))
        << "the mouse's presses";
    EXPECT_NE(recording.find("kd:Escape"), std::string::npos);
    std::smatch end;
    ASSERT_TRUE(std::regex_search(recording, end, std::regex(R"(\ne (\d+) record=(\w+) pixels=(\w+)\n)")));
    EXPECT_EQ(end[2].str(), session::Hash(ReadFile(dir_ / "data" / "dat.bin")));
    EXPECT_NE(end[3].str(), "-");

    int status = -1;
    const std::string out = Replay(file, "", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(
        out.find("replay: frames=" + end[1].str() + " record=" + end[2].str() + " pixels=" + end[3].str()),
        std::string::npos)
        << out;
}

}  // namespace
