// A data folder that stops taking writes: a full disk and a read-only folder. The game plays on, logs
// each failed save once, and the last sound save file stays as it was; once writes work again the next
// save goes through. In process the failures are injected into the durable-write helper; through the
// real executable they are a tiny tmpfs that fills up and then is remounted read-only (skipped where
// this machine does not allow a private mount).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "Executable.h"
#include "GameHarness.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Debug.h"
#include "engine/core/FileBytes.h"
#include "game/automation/AutoPlayer.h"
#include "game/data/SaveCheck.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "tests/Emulator.h"

namespace fs = std::filesystem;
using engine::AtomicFile;

namespace {

std::vector<std::uint8_t> Bytes(const fs::path& path) {
    return engine::FileBytes::Read(path.string(), 1 << 20).bytes;
}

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
};

class DiskFault : public ::testing::TestWithParam<Fault> {
protected:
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
        h.Run(120.f);
        std::string text;
        for (const auto& line : log.lines()) text += line.text + "\n";
        const int saves = Count(text, "=========== Data Save To Device Start ===========");
        EXPECT_GE(saves, 1) << "no save was tried";
        EXPECT_EQ(Count(text, "[Error] Data Save To Device Fail. "), saves) << "one line per failed save";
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
    ::testing::Values(Fault{"FullDisk", AtomicFile::Op::WriteTemp, ENOSPC, "No space left on device"},
                      Fault{"ReadOnlyFolder", AtomicFile::Op::CreateTemp, EROFS, "Read-only file system"}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// The same through the executable on a real tmpfs of 256 KiB in a private mount namespace.
TEST(DiskFaultExecutable, FullTmpfsThenReadOnlyKeepTheLastSave) {
    if (!ExecutableBuilt()) GTEST_SKIP() << "the skorbit executable is not built";
    if (ExitStatus("unshare -m sh -c 'mount -t tmpfs -o size=64k tmpfs /mnt'") != 0)
        GTEST_SKIP() << "this machine allows no private tmpfs mount";
    const fs::path root = fs::temp_directory_path() / ("skorbit_tmpfs_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path data = root / "data", out = root / "out";
    fs::create_directories(data);
    fs::create_directories(out);
    const std::string game = skorbittest::RunPrefix() + SKORBIT_BINARY_DIR +
                             "/skorbit --headless --autoplay --fixed-dt 0.016666667 --seed 3 --data-dir " +
                             data.string();
    const std::string o = out.string();
    const std::string script =
        "set -e; mount -t tmpfs -o size=256k tmpfs " + data.string() + "; " + game + " --frames 1500 >" + o +
        "/first.out 2>&1; cp " + data.string() + "/dat.bin " + o + "/before.bin; " +
        // Fill the disk to the last byte.
        "dd if=/dev/zero of=" + data.string() + "/filler bs=1k >/dev/null 2>&1 || true; " + game +
        " --frames 3000 >" + o + "/full.out 2>&1 || echo $? >" + o + "/full.rc; cp " + data.string() +
        "/dat.bin " + o + "/after-full.bin; rm " + data.string() + "/filler; " + "mount -o remount,ro " +
        data.string() + "; " + game + " --frames 3000 >" + o + "/ro.out 2>&1 || echo $? >" + o +
        "/ro.rc; cp " + data.string() + "/dat.bin " + o + "/after-ro.bin";
    ASSERT_EQ(ExitStatus("unshare -m sh -c \"" + script + "\""), 0);

    if (TableDataMgr::_DatObject.mArrayData.empty()) TableDataMgr::_DatObject.Load();
    ASSERT_TRUE(SaveCheck::JudgeFile((out / "before.bin").string(), TableDataMgr::_DatObject).sound());
    for (const char* run : {"full", "ro"}) {
        SCOPED_TRACE(run);
        EXPECT_FALSE(fs::exists(out / (std::string(run) + ".rc"))) << "the game did not end well";
        std::ifstream in(out / (std::string(run) + ".out"));
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        const int saves = Count(text, "=========== Data Save To Device Start ===========");
        EXPECT_GE(saves, 1);
        EXPECT_EQ(Count(text, "[Error] Data Save To Device Fail. "), saves) << "one line per failed save";
        EXPECT_NE(text.find(std::string(run) == "full" ? "No space left on device" : "Read-only file system"),
                  std::string::npos);
        EXPECT_TRUE(std::regex_search(text, std::regex("autoplay: runs=[1-9]"))) << "the game played on";
        EXPECT_EQ(Bytes(out / ("after-" + std::string(run) + ".bin")), Bytes(out / "before.bin"));
    }
    fs::remove_all(root);
}

}  // namespace
