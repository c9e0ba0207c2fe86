// Hostile save files at boot: unreadable files, unsound files with and without a sound backup, counts
// that leave bytes unexplained, files no real record reaches in size, values at the 32-bit bounds.
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "DataFixture.h"
#include "game/data/SaveImageCodec.h"
#include "tests/Emulator.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// The gold is the parameter because the tests tell files apart by it: each file gets its own
// amount, and the amount after a boot shows which file was loaded. Five entries are held, and one
// character (2002) and one projectile (1002) have the equipped field set.
SaveImage Rich(std::int32_t gold) {
    SaveImage image;
    image.version = 2;
    image.mLevel = 1;
    image.mGold = gold;
    image.mGem = 12;
    image.mBestScore = 3456;
    image.entries = {{2001, 1, 0, true, false, 0},
                     {2002, 5, 0, true, true, 0},
                     {1001, 1, 0, true, false, 0},
                     {1002, 3, 0, true, true, 0},
                     {1003, 2, 0, true, false, 0}};
    return image;
}

// Three names in the data folder matter here: dat.bin is the save, dat.bin.bak the copy behind it,
// and dat.bin.broken the place where an unsound file is kept. A test writes the first two, boots,
// then checks the record, the log and what is left on disk.
class UserDataFaultTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        LoadTables();
        // The log is emptied after the tables load, so that a later search finds only what the
        // boot or a save wrote.
        log.Clear();
    }

    // What a boot makes of the data folder as it stands.
    std::unique_ptr<UserData> Boot() {
        // A new UserData stands in for a restarted game: nothing carries over from an earlier boot
        // in the same test except the files.
        auto user = std::make_unique<UserData>();
        user->LoadToFile();
        return user;
    }

    // Puts something that is not a readable save file under a name of the data folder.
    void PutUnreadable(const std::string& file, const std::string& kind) {
        const std::string path = DataPath(file);
        // remove_all deletes a symlink itself and not its target, so the links to /dev/zero and
        // /proc/self/mem can be cleared like plain files.
        fs::remove_all(path);
        if (kind == "folder") {
            fs::create_directories(path + "/inside");
        } else if (kind == "io error") {
            fs::create_symlink("/proc/self/mem", path);  // reading offset 0 of it fails with EIO
        } else if (kind == "device") {
            // Reading /dev/zero never reaches an end, so the loader has to refuse it by its file
            // type and not by trying to read it whole.
            fs::create_symlink("/dev/zero", path);
        } else if (kind == "pipe") {
            // Opening a pipe for reading blocks until a writer appears, and none does here: a
            // loader that opened it the ordinary way would hang the test instead of failing it.
            EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        }
    }

    // symlink_status looks at the link and not through it, so a link that was set aside counts as
    // present whatever it points to. With the error code a failed lookup gives false instead of an
    // exception.
    bool Exists(const std::string& file) const {
        std::error_code ec;
        return fs::exists(fs::symlink_status(DataPath(file), ec));
    }
};

TEST_F(UserDataFaultTest, AFileThatCannotBeReadIsUnsoundAndTheSoundCopyLoads) {
    const Bytes good = SaveImageCodec::Encode(Rich(4321));
    struct Case {
        const char* unreadable;  // the file that cannot be read
        const char* kind;
        const char* reason;  // what the log says about it
    };
    // The first two reasons are the system's own texts for EISDIR and EIO; a pipe or a device
    // gives no read error, so the loader has to name that reason itself.
    const Case cases[] = {
        {"dat.bin", "folder", "Is a directory"},       {"dat.bin", "io error", "Input/output error"},
        {"dat.bin", "device", "not a regular file"},   {"dat.bin", "pipe", "not a regular file"},
        {"dat.bin.bak", "folder", "Is a directory"},   {"dat.bin.bak", "io error", "Input/output error"},
        {"dat.bin.bak", "pipe", "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unreadable) + " " + c.kind);
        // The .broken file goes too, or one left by the previous case would satisfy the check that
        // this one was kept aside.
        for (const char* f : {"dat.bin", "dat.bin.bak", "dat.bin.broken"}) fs::remove_all(DataPath(f));
        const bool primaryBad = std::string(c.unreadable) == "dat.bin";
        if (primaryBad) WriteData("dat.bin.bak", good);  // else only the unreadable backup is there
        PutUnreadable(c.unreadable, c.kind);
        log.Clear();
        auto user = Boot();
        if (primaryBad) {
            EXPECT_EQ(user->mGold, 4321);
            EXPECT_EQ(user->dicHasObjectInfo.size(), 5u);
            EXPECT_TRUE(Exists("dat.bin.broken")) << "kept aside";
        } else {
            EXPECT_EQ(user->mGold, 200) << "nothing sound to load: a new player";
        }
        EXPECT_TRUE(log.Contains(c.reason));
        EXPECT_TRUE(user->SaveToFile());
        // The second save finds the dat.bin that the first one wrote, so it also has to cope with
        // whatever stands under the backup's name.
        EXPECT_TRUE(user->SaveToFile());
    }
}

TEST_F(UserDataFaultTest, AnUnsoundFileIsKeptAsideThroughLaterSaves) {
    Bytes cut = SaveImageCodec::Encode(Rich(4321));
    // The entries start at byte 46 and take 16 bytes each, so 60 bytes end 14 bytes into the first
    // one. The gold lies before that and can still be read.
    cut.resize(60);  // one flipped bit or a torn copy: the entries are cut off
    WriteData("dat.bin", cut);
    auto user = Boot();
    EXPECT_EQ(user->mGold, 4321) << "with nothing better, what the file holds";
    // One save could leave the cut file behind as the backup; after three, both dat.bin and its
    // backup come from later saves, so only the .broken copy can still hold the original bytes.
    ASSERT_TRUE(user->SaveToFile());
    ASSERT_TRUE(user->SaveToFile());
    ASSERT_TRUE(user->SaveToFile());
    EXPECT_EQ(ReadData("dat.bin.broken"), cut);
    EXPECT_TRUE(log.Contains("dat.bin.broken"));
}

TEST_F(UserDataFaultTest, WithBothFilesUnsoundTheOneThatGivesMoreLoads) {
    Bytes primary = SaveImageCodec::Encode(Rich(1111));
    primary.resize(23);  // ends inside the gold
    Bytes backup = SaveImageCodec::Encode(Rich(2222));
    // That is 98 bytes, 4 of them from the fourth entry, which is therefore incomplete.
    backup.resize(46 + 16 * 3 + 4);  // three whole entries
    WriteData("dat.bin", primary);
    WriteData("dat.bin.bak", backup);
    auto user = Boot();
    EXPECT_EQ(user->mGold, 2222);
    // 1001 is the third entry of the record, the last one that is whole in the cut backup.
    EXPECT_NE(user->GetObjectInfo(1001), nullptr);
    EXPECT_EQ(ReadData("dat.bin.broken"), primary) << "the newer unsound file is the one kept aside";
}

TEST_F(UserDataFaultTest, ACountThatLeavesBytesUnexplainedGivesWayToASoundBackup) {
    Bytes flipped = SaveImageCodec::Encode(Rich(4321));
    // The count is stored low byte first at offset 42, so clearing this one byte turns 5 into 0
    // while the 80 bytes of entries stay in the file.
    flipped[42] = 0;  // N = 0: the five entries are left unread
    const Bytes backup = SaveImageCodec::Encode(Rich(4000));
    WriteData("dat.bin", flipped);
    WriteData("dat.bin.bak", backup);
    auto user = Boot();
    EXPECT_EQ(user->mGold, 4000);
    EXPECT_EQ(user->dicHasObjectInfo.size(), 5u);
    ASSERT_TRUE(user->SaveToFile());
    EXPECT_EQ(ReadData("dat.bin.bak"), backup) << "the first save must not push the flipped file over it";
    EXPECT_EQ(ReadData("dat.bin.broken"), flipped);

    // Without a backup the bytes after the record are ignored, as they always were.
    for (const char* f : {"dat.bin", "dat.bin.bak", "dat.bin.broken"}) fs::remove_all(DataPath(f));
    WriteData("dat.bin", flipped);
    user = Boot();
    EXPECT_EQ(user->mGold, 4321);
    EXPECT_EQ(user->dicHasObjectInfo.size(), 2u) << "the starting objects";
    EXPECT_EQ(ReadData("dat.bin.broken"), flipped);
}

TEST_F(UserDataFaultTest, AFileNoRealRecordReachesInSizeIsUnsound) {
    SaveImage huge = Rich(4321);
    // Five entries are there already, so k runs from 0 to 69994 and each added key is new; the
    // file is unsound for its size and not for a duplicate. At 16 bytes each, 70000 entries take
    // 1,120,000 bytes, above the 1,048,576 checked below.
    for (std::int32_t k = 0; huge.entries.size() < 70000; ++k)
        huge.entries.push_back({100000 + k, 1, 0, 1, 0, 0});
    const Bytes bytes = SaveImageCodec::Encode(huge);
    ASSERT_GT(bytes.size(), 1u << 20);
    WriteData("dat.bin", bytes);
    WriteData("dat.bin.bak", SaveImageCodec::Encode(Rich(4000)));
    auto user = Boot();
    EXPECT_EQ(user->mGold, 4000);
    EXPECT_TRUE(log.Contains("larger than"));
}

TEST_F(UserDataFaultTest, TheLoadDumpOfABigRecordIsCapped) {
    SaveImage big = Rich(4321);
    // 5000 entries take about 80 kB, far less than the file refused for its size, so this record
    // loads whole and only its dump is shortened.
    for (std::int32_t k = 0; big.entries.size() < 5000; ++k)
        big.entries.push_back({100000 + k, 1, 0, 1, 0, 0});
    WriteData("dat.bin", SaveImageCodec::Encode(big));
    auto user = Boot();
    EXPECT_EQ(user->dicHasObjectInfo.size(), 5000u);
    EXPECT_TRUE(log.Contains("lstHasObjectEnchant Count : 5000"));
    // The cap applies to the lines per entry: the count and the closing line must still appear, so
    // a reader can see that the load finished.
    EXPECT_LT(log.Count(" mKey_Object : "), 1000);
    EXPECT_TRUE(log.Contains("=========== Data Load End ============"));
}

TEST_F(UserDataFaultTest, BalancesStopAtThe32BitBounds) {
    UserData user;
    struct Case {
        std::int32_t start, add, expected;
    };
    // The first three cases pass a bound: kMax - 5 + 10 would be 5 too high and stops at kMax. The
    // last three mix signs and must come out exact, without clamping; kMax + kMin is -1 because
    // the negative range reaches one further.
    const Case cases[] = {
        {kMax, 1, kMax},     {kMax - 5, 10, kMax}, {kMin, -1, kMin},
        {5, kMin, kMin + 5}, {-3, kMax, kMax - 3}, {kMax, kMin, -1},
    };
    for (const Case& c : cases) {
        user.mGold = c.start;
        user.AddGold(c.add);
        EXPECT_EQ(user.mGold, c.expected) << c.start << " + " << c.add;
        user.mGem = c.start;
        user.AddGem(c.add);
        EXPECT_EQ(user.mGem, c.expected) << c.start << " + " << c.add;
    }
    user.mGold = kMax;
    user.AddGold(1);
    SaveImage image;
    SaveImageCodec::Decode(user.SaveDataToBytes(), image);
    EXPECT_EQ(image.mGold, kMax) << "saved as the bound, not wrapped";
}

TEST_F(UserDataFaultTest, AbilitySumsOfHugeTableValuesStopAtTheBounds) {
    // Key 1 starts 647 below the upper bound and key 2 the same distance above kMin, so each still
    // fits 32 bits until its enchant row is added.
    const std::string object =
        "<root><Datas>"
        "<Data><key>1</key><type>1</type><ability>1</ability><ability_value>2147483000</ability_value>"
        "<enchant_cost_type>1</enchant_cost_type></Data>"
        "<Data><key>2</key><type>1</type><ability>1</ability><ability_value>-2147483000</ability_value>"
        "<enchant_cost_type>2</enchant_cost_type></Data>"
        "</Datas></root>";
    // The two rows differ in cost type, which is what ties each one to its object: key 1 gets
    // +2000000000 and key 2 gets -2000000000 at level 2.
    const std::string enchant =
        "<root><Datas>"
        "<Data><enchant_cost_type>1</enchant_cost_type><level>2</level><object_type>1</object_type>"
        "<ability_stack>2000000000</ability_stack></Data>"
        "<Data><enchant_cost_type>2</enchant_cost_type><level>2</level><object_type>1</object_type>"
        "<ability_stack>-2000000000</ability_stack></Data>"
        "</Datas></root>";
    UseTables({{"object", object}, {"object_enchant", enchant}});
    // SetUp has already filled both tables, so they are emptied before loading to leave only the
    // rows above.
    TableDataMgr::_DatObject = {};
    TableDataMgr::_DatObjectEnchant = {};
    TableDataMgr::_DatObject.Load();
    TableDataMgr::_DatObjectEnchant.Load();
    UserData user;
    user.CalculateEquipAbility({1, 2, 0, true, true, 0}, nullptr);
    EXPECT_EQ(user.mShootPower, kMax);
    user.CalculateEquipAbility({2, 2, 0, true, true, 0}, nullptr);
    // The result replaces the earlier power and is not added to it: kMax plus kMin would give -1
    // here.
    EXPECT_EQ(user.mShootPower, kMin);
}

// The save tool's check and the boot's choice come from one judgement: for every kind of file, the tool
// calls it sound exactly when the boot, with a sound backup beside it, loads it rather than the backup.
TEST_F(UserDataFaultTest, TheSaveToolAndTheBootAgreeOnSound) {
    const Bytes sound = SaveImageCodec::Encode(Rich(4321));
    SaveImage twice = Rich(4321);
    twice.entries.push_back(twice.entries[1]);
    SaveImage unequipped = Rich(4321);
    // Both characters (2001 and 2002, which divide to 2) become equipped and all three projectiles
    // do not.
    for (HasObjectInfo& e : unequipped.entries) e.mEquip = e.mKey_Object / 1000 == 2;  // no projectile
    SaveImage v1 = Rich(4321);
    v1.version = 1;
    Bytes v1Bytes = SaveImageCodec::Encode(v1);
    v1Bytes.pop_back();
    Bytes trailing = sound;
    trailing.push_back(7);
    Bytes zeroCount = sound;
    zeroCount[42] = 0;
    SaveImage empty = Rich(4321);
    empty.entries.clear();
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // No verdict is listed per case, since the test only asks that tool and boot agree; a new kind
    // of file needs just its name and bytes.
    const Case cases[] = {
        {"sound", sound},
        {"version 1", v1Bytes},
        {"new player, no entries", SaveImageCodec::Encode(empty)},
        {"duplicate key", SaveImageCodec::Encode(twice)},
        {"nothing equipped", SaveImageCodec::Encode(unequipped)},
        {"truncated", Bytes(sound.begin(), sound.end() - 1)},
        {"a byte after the record", trailing},
        {"entry count flipped to 0", zeroCount},
        {"version 3", Bytes{3, 0, 0, 0}},
    };
    // A gold of 1 cannot be mistaken for the 4321 of the files under test.
    const Bytes backup = SaveImageCodec::Encode(Rich(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* f : {"dat.bin", "dat.bin.bak", "dat.bin.broken"}) fs::remove_all(DataPath(f));
        WriteData("dat.bin", c.bytes);
        const std::string command = skorbittest::RunPrefix() + SKORBIT_BINARY_DIR + "/skorbit-save check " +
                                    DataPath("dat.bin") + " >/dev/null 2>&1";
        // The tool runs before the backup is written and before the boot, which may move an
        // unsound file aside, so it judges dat.bin alone and untouched. If the shell cannot start
        // it, the exit code is 127 and reads as unsound, which the sound case then exposes.
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        const bool toolSaysSound = WEXITSTATUS(status) == 0;
        WriteData("dat.bin.bak", backup);
        const bool bootTookTheFile = Boot()->mGold == 4321;
        EXPECT_EQ(toolSaysSound, bootTookTheFile);
    }
}

}  // namespace
