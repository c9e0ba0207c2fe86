// A data folder that stops taking writes during play: a full disk and a read-only folder. The game plays
// on, logs each failed save once, tells the player once on screen that progress cannot be saved, keeps
// trying at every save point, and the last sound save file stays as it was; once writes work again the
// next save goes through. The failures are injected into the durable-write helper. Through the real
// executable, a data folder that is full or read-only from the start (a tiny tmpfs, skipped where this
// machine does not allow a private mount) is refused at start, and a screenshot onto the full disk
// fails instead of leaving an empty picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Executable.h"
#include "GameHarness.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Debug.h"
#include "engine/core/FileBytes.h"
#include "engine/ui/Text.h"
#include "game/automation/AutoPlayer.h"
#include "game/data/SaveCheck.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "tests/Emulator.h"

namespace fs = std::filesystem;
using engine::AtomicFile;

namespace {

// Plays the game while its saves fail and compares dat.bin byte for byte with a copy taken before
// the fault. The first test runs in process: it waits for a good save, sets the AtomicFile hook,
// plays on, then clears the hook and waits for a save to succeed. The second runs the executable
// three times on one small mount: healthy, full, then read-only. Both match the count of started
// saves against the count of failure lines in the log, and judge a save with SaveCheck, which
// needs the object table loaded.
std::vector<std::uint8_t> Bytes(const fs::path& path) {
    return engine::FileBytes::Read(path.string(), 1 << 20).bytes;
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

struct Fault {
    const char* name;
    AtomicFile::Op op;
    int error;
    const char* reason;
    engine::SystemLanguage language;
    const char* notice;  // a part of what the notice says in that language
};

class DiskFault : public ::testing::TestWithParam<Fault> {
protected:
    // The hook is static and would outlast the test, failing the saves of whatever runs next in
    // this process.
    void TearDown() override { AtomicFile::injectError = nullptr; }
};

TEST_P(DiskFault, TheGamePlaysOnAndTheLastSoundSaveStays) {
    const Fault& fault = GetParam();
    const fs::path dir = fs::temp_directory_path() / ("skorbit_diskfault_" + std::to_string(::getpid()) +
                                                      "_" + std::to_string(static_cast<int>(fault.op)));
    fs::remove_all(dir);
    GameHarness::Options o;
    o.dataFolder = dir.string();
    o.autoplay = true;
    o.seed = 3;
    o.width = 540;
    o.height = 960;
    o.dpi = 160;
    o.language = fault.language;
    engine::LogCapture log(true);
    {
        GameHarness h(o);
        h.Open();
        // Play until the game has saved once.
        ASSERT_TRUE(h.RunUntil([&] { return fs::exists(dir / "dat.bin"); }, 120.f));
        const std::vector<std::uint8_t> lastSound = Bytes(dir / "dat.bin");
        const int deathsBefore = h.autoplay->bot().Collect().deaths;

        AtomicFile::injectError = [&](AtomicFile::Op op) { return op == fault.op ? fault.error : 0; };
        log.Clear();
        bool shown = false;
        std::string shownText;
        h.RunUntil(
            [&] {
                engine::GameObject* notice = h.Find("Canvas/Notices/SaveFailedPopUp");
                if (notice && notice->activeInHierarchy() && !shown) {
                    shown = true;
                    if (auto* label = h.Find("Canvas/Notices/SaveFailedPopUp/Text"))
                        if (auto* t = label->GetComponent<engine::Text>()) shownText = t->text();
                }
                return false;
            },
            120.f);
        std::string text;
        for (const auto& line : log.lines()) text += line.text + "\n";
        const int saves = Count(text, "=========== Data Save To Device Start ===========");
        EXPECT_GE(saves, 2) << "the game did not keep trying";
        EXPECT_EQ(Count(text, "[Error] Data Save To Device Fail. "), saves) << "one line per failed save";
        EXPECT_EQ(Count(text, "[Save] told the player that progress cannot be saved"), 1) << "told once";
        EXPECT_TRUE(shown) << "the notice never showed";
        EXPECT_NE(shownText.find(fault.notice), std::string::npos) << shownText;
        for (const auto& line : log.lines()) {
            if (line.level == engine::LogLevel::Error || line.text.find("[Error]") != std::string::npos) {
                EXPECT_NE(line.text.find(fault.reason), std::string::npos) << line.text;
            }
        }
        EXPECT_EQ(Count(text, "FilePath : "), 0);
        EXPECT_GT(h.autoplay->bot().Collect().deaths, deathsBefore) << "the game went on";
        EXPECT_EQ(Bytes(dir / "dat.bin"), lastSound);

        AtomicFile::injectError = nullptr;  // the disk works again
        log.Clear();
        ASSERT_TRUE(h.RunUntil([&] { return log.Contains("FilePath : "); }, 120.f));
    }
    const SaveCheck::Result r = SaveCheck::JudgeFile((dir / "dat.bin").string(), TableDataMgr::_DatObject);
    EXPECT_TRUE(r.sound()) << r.problem;
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DiskFault,
    ::testing::Values(Fault{"FullDisk", AtomicFile::Op::WriteTemp, ENOSPC, "No space left on device",
                            engine::SystemLanguage::English, "progress cannot be saved"},
                      Fault{"ReadOnlyFolder", AtomicFile::Op::CreateTemp, EROFS, "Read-only file system",
                            engine::SystemLanguage::Korean, "저장할 수 없어요"}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// Through the executable on a real tmpfs of 256 KiB in a private mount namespace: a data folder that is
// full, then read-only, is refused at start (status 2, the reason named) and the save file on it stays
// as it was; a screenshot onto the full disk fails and leaves no picture.
TEST(DiskFaultExecutable, AFullOrReadOnlyDataFolderIsRefusedAndKeepsTheLastSave) {
    if (!ExecutableBuilt()) GTEST_SKIP() << "the skorbit executable is not built";
    if (ExitStatus("unshare -m sh -c 'mount -t tmpfs -o size=64k tmpfs /mnt'") != 0)
        GTEST_SKIP() << "this machine allows no private tmpfs mount";
    const fs::path root = fs::temp_directory_path() / ("skorbit_tmpfs_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path data = root / "data", out = root / "out", elsewhere = root / "elsewhere";
    fs::create_directories(data);
    fs::create_directories(out);
    const std::string game = skorbittest::RunPrefix() + SKORBIT_BINARY_DIR +
                             "/skorbit --headless --autoplay --fixed-dt 0.016666667 --seed 3 --data-dir ";
    const std::string d = data.string(), o = out.string();
    const std::string script =
        "set -e; mount -t tmpfs -o size=256k tmpfs " + d + "; " + game + d + " --frames 1500 >" + o +
        "/first.out 2>&1; cp " + d + "/dat.bin " + o + "/before.bin; " +
        // Fill the disk to the last byte.
        "dd if=/dev/zero of=" + d + "/filler bs=1k >/dev/null 2>&1 || true; " + game + d + " --frames 300 >" +
        o + "/full.out 2>&1 || echo \\$? >" + o + "/full.rc; " + game + elsewhere.string() +
        " --frames 30 --screenshot " + d + "/shot.png >" + o + "/shot.out 2>&1 || echo \\$? >" + o +
        "/shot.rc; ls " + d + " >" + o + "/full.ls; cp " + d + "/dat.bin " + o + "/after-full.bin; rm " + d +
        "/filler; mount -o remount,ro " + d + "; " + game + d + " --frames 300 >" + o +
        "/ro.out 2>&1 || echo \\$? >" + o + "/ro.rc; cp " + d + "/dat.bin " + o + "/after-ro.bin";
    ASSERT_EQ(ExitStatus("unshare -m sh -c \"" + script + "\""), 0);

    auto text = [&](const std::string& name) {
        std::ifstream in(out / name);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    if (TableDataMgr::_DatObject.mArrayData.empty()) TableDataMgr::_DatObject.Load();
    ASSERT_TRUE(SaveCheck::JudgeFile((out / "before.bin").string(), TableDataMgr::_DatObject).sound());
    for (const char* run : {"full", "ro"}) {
        SCOPED_TRACE(run);
        EXPECT_EQ(text(std::string(run) + ".rc"), "2\n") << "refused with status 2";
        const std::string said = text(std::string(run) + ".out");
        EXPECT_NE(said.find("the data folder " + data.string() + " cannot be used"), std::string::npos)
            << said;
        EXPECT_NE(said.find(std::string(run) == "full" ? "No space left on device" : "Read-only file system"),
                  std::string::npos)
            << said;
        EXPECT_EQ(said.find("autoplay: runs="), std::string::npos) << "nothing was played";
        EXPECT_EQ(Bytes(out / ("after-" + std::string(run) + ".bin")), Bytes(out / "before.bin"));
    }
    EXPECT_EQ(text("shot.rc"), "1\n") << text("shot.out");
    EXPECT_NE(text("shot.out").find("the screenshot was not saved"), std::string::npos) << text("shot.out");
    EXPECT_EQ(text("full.ls").find("shot.png"), std::string::npos) << "no empty picture is left";
    fs::remove_all(root);
}

}  // namespace
